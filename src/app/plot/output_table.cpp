/*
 * Holds the table of outputs and the code that turns the outputs asked for into named files with
 * their bytes. OutputPlaces expands each asked output into one or more places, checking the
 * pictures' names on the way. MakeOutputs walks these places and calls the function of each row,
 * drawing neighbouring places of one chart together. The AsksFor functions let the rest of the run
 * find out from the rows what has to be prepared. All of them rely on the row pointers of the
 * asked outputs, so a row is known by its address.
 */
#include "app/plot/output_table.h"

#include "app/plot/charts_on_demand.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/plot/error_map_output.h"
#include "app/plot/plot_error.h"
#include "app/plot/plot_options.h"
#include "app/plot/run_charts.h"
#include "app/plot/compare_texts.h"
#include "app/plot/floor_groups.h"
#include "app/plot/run_texts.h"
#include "app/plot/table_tex.h"
#include "image/png_encode.h"
#include "render/place_marks.h"
#include "data/path_parts.h"

namespace {

std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The plot as the viewer draws it, with the zones outlined as its --zones does.
std::vector<unsigned char> Picture(const OutputSources& from, const OutputPlace& place) {
    // The images are shared by all pictures of the run, so the width and height are the same for
    // each; only the input's state differs from one picture to the next.
    PlotImages& images = from.images;
    const int width = images.MapWidth(), height = images.MapHeight();
    std::vector<unsigned char> png;
    RenderClientOnce(
        width, height,
        [&](CDC& dc) {
            // The order matters: the outlines are painted after the plot, so that the plot does
            // not cover them.
            PaintPlot(dc, *from.run.inputs[place.input].state, images.m_dcMap, images.m_dcMark, width, height);
            PaintZoneOutlines(dc, from.run.places.zones, OneToOneView(width, height));
        },
        [&](const PixelView& picture, SpareBytes spare) { png = EncodePng(picture, PngCompressor::Isal, spare); });
    return png;
}

}  // namespace

// option, short option, value, name in messages, kind, traits, help, maker.
const std::vector<OutputRow> kOutputTable = {
    {"output", 'o', "PNG", "the picture", OutputKind::Picture, kNeedsPlanPixels,
     "draw the plot into this PNG file (- for standard output); with\n"
     "several results files, an existing folder: one NAME.png each",
     Picture},
    {"rows-csv", 0, "FILE", "the rows", OutputKind::Text, kNeedsPlanPixels | kBeforeFigures | kNeedsRowErrors,
     "write each row with its distance (and floors) to this CSV file",
     [](const OutputSources& from, const OutputPlace&) { return Bytes(RowsCsv(from.figures, from.run.scale)); }},
    {"cdf", 0, "FILE", "the CDF", OutputKind::Chart, kPlainOutput,
     "the error's CDF, one curve per results file; again for another file",
     nullptr, [](const OutputSources& from, const std::vector<ChartFormat>& formats) {
         // The CDF takes its titles, style and chart options from the choices on the command line;
         // the error plot and the box plot take only the style from there.
         const ChartChoices& choices = from.options.charts;
         return Charts().drawCdf(CdfCurves(from.figures, from.options, from.run.scale), CdfTitles(choices, from.run.scale),
                        formats, choices.style, CdfChartOptions(choices, from.run.scale));
     }},
    {"error-plot", 0, "FILE", "the error plot", OutputKind::Chart, kNeedsRowErrors,
     "the error of each row, wrong floors marked",
     nullptr, [](const OutputSources& from, const std::vector<ChartFormat>& formats) {
         // The series and the title get the same scale, so that the title fits the values drawn.
         // The same holds for the box plot.
         const Scale& scale = from.run.scale;
         return Charts().drawErrorPlot(RowErrorSeries(from.figures, scale), {"row", ErrorTitle(scale)}, formats,
                              from.options.charts.style);
     }},
    {"box", 0, "FILE", "the box plot", OutputKind::Chart, kPlainOutput,
     "box plots of the runs side by side: median, quartiles, whiskers\n"
     "at 1.5 IQR, the values beyond",
     nullptr, [](const OutputSources& from, const std::vector<ChartFormat>& formats) {
         const Scale& scale = from.run.scale;
         return Charts().drawBoxes(BoxSeriesOf(from.figures, scale), {"", ErrorTitle(scale)}, formats,
                          from.options.charts.style);
     }},
    {"error-map", 0, "FILE", "the error map", OutputKind::Chart, kNeedsPlanPixels | kNeedsRowErrors | kNeedsPlan,
     "the plan in cells coloured by the errors of the rows whose\n"
     "true points lie in them, the true points as dots (one results file;\n"
     "a PNG has the plan's pixels)",
     ErrorMapFile},
    {"stats-json", 0, "FILE", "the JSON figures", OutputKind::Text, kPlainOutput,
     "write every figure, in pixels and metres, as JSON",
     [](const OutputSources& from, const OutputPlace&) {
         // With comparisons set, the same option writes the comparison instead of the plain
         // figures. The pointer is null in a run that compares nothing, so it must be tested
         // before it is used; --table-csv chooses in the same way.
         if (from.comparisons) return Bytes(CompareJson(*from.comparisons, from.figures, from.options, from.run.scale));
         return Bytes(StatsJson(from.figures, from.options, from.run.scale, from.run.places.zones));
     }},
    {"table-csv", 0, "FILE", "the table", OutputKind::Text, kPlainOutput,
     "write one row per results file with the figures asked",
     [](const OutputSources& from, const OutputPlace&) {
         if (from.comparisons) return Bytes(CompareCsv(*from.comparisons, from.figures, from.options, from.run.scale));
         return Bytes(TableCsv(from.figures, from.options, from.run.scale, from.run.places.zones));
     }},
    {"confusion-csv", 0, "FILE", "the floor confusion table", OutputKind::Text, kPlainOutput,
     "write how many rows have each true and estimated floor, as CSV",
     [](const OutputSources& from, const OutputPlace&) { return Bytes(FloorConfusionCsv(from.figures)); }},
    {"table-tex", 0, "FILE", "the LaTeX table", OutputKind::Text, kPlainOutput,
     "write the table as a LaTeX tabular (booktabs), a figure with its\n"
     "interval as 1.87 [1.71, 2.05] with --ci",
     [](const OutputSources& from, const OutputPlace&) {
         return Bytes(TableTex(from.figures, from.options, from.run.scale));
     }},
    {"cells-csv", 0, "FILE", "the cells", OutputKind::Text, kNeedsPlanPixels | kNeedsRowErrors,
     "write each cell of the error map with its place and figures\n"
     "to this CSV file",
     [](const OutputSources& from, const OutputPlace&) { return Bytes(CellsCsv(from)); }},
};

namespace {

// A path that does not exist makes stat fail and counts as no folder, so -o never creates one. A
// link to a folder is accepted, since stat follows links.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The input's name without its folder and its last ending.
std::string Stem(const std::string& path) {
    const std::string name = NameOf(path);
    const std::size_t dot = name.rfind('.');
    // Only the last ending goes: "runs/a.1.txt" gives "a.1". A name whose only dot comes first,
    // such as ".txt", is kept whole, as cutting it would leave nothing.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// -o itself for one input, or with several NAME.png in the folder -o names.
void AddPictures(const PlotOptions& o, const AskedOutput& asked, std::vector<OutputPlace>& places) {
    const std::string& output = asked.path;
    // A single input needs no folder and may go to standard output; its place keeps the default
    // input index 0.
    if (o.inputs.size() == 1) {
        places.push_back({asked.row->what, output, asked.row});
        return;
    }
    // Several pictures cannot share one stream, so "-" is refused here before it could be looked
    // up as a folder.
    if (output == kStandardOutputName || !IsFolder(output))
        throw UsageError("-o '" + output + "' is no folder; with " + std::to_string(o.inputs.size()) +
                         " results files -o names an existing folder, for one NAME.png each");
    for (std::size_t i = 0; i < o.inputs.size(); ++i) {
        const std::string file = output + "/" + Stem(o.inputs[i]) + ".png";
        // Inputs from different folders, or with different endings, can share a stem: "x/a.txt"
        // and "y/a.csv" would both become "a.png", and the later picture would replace the
        // earlier. Comparing with the inputs before this one covers each pair once.
        for (std::size_t k = 0; k < i; ++k)
            if (Stem(o.inputs[k]) == Stem(o.inputs[i]))
                throw UsageError("'" + o.inputs[k] + "' and '" + o.inputs[i] + "' would both be drawn into '" + file +
                                 "'");
        // The index i ties the place to its input, and Picture uses it to pick the state to draw.
        places.push_back({std::string(asked.row->what) + " of '" + o.inputs[i] + "'", file, asked.row, i});
    }
}

}  // namespace

bool AsksFor(const PlotOptions& options, OutputKind kind) {
    return std::any_of(options.outputs.begin(), options.outputs.end(),
                       [&](const AskedOutput& asked) { return asked.row->kind == kind; });
}

bool AsksFor(const std::vector<AskedOutput>& outputs, const std::string& option) {
    return std::any_of(outputs.begin(), outputs.end(), [&](const AskedOutput& asked) { return asked.row->option == option; });
}

// One shared bit is enough, so a combination of traits would ask whether an output has at least
// one of them. For kPlainOutput, which is 0, the answer is always false.
bool AsksFor(const PlotOptions& options, OutputTrait trait) {
    return std::any_of(options.outputs.begin(), options.outputs.end(),
                       [&](const AskedOutput& asked) { return (asked.row->traits & trait) != 0; });
}

// Places come out in the order of options.outputs, which is not sorted here; the table's order
// holds only if the asked outputs are already in it. The result is worked out anew on each call,
// including the folder test for several pictures.
std::vector<OutputPlace> OutputPlaces(const PlotOptions& options) {
    std::vector<OutputPlace> places;
    for (const AskedOutput& asked : options.outputs) {
        if (asked.row->kind == OutputKind::Picture) {
            AddPictures(options, asked, places);
        } else {
            const bool chart = asked.row->kind == OutputKind::Chart;
            // Only a chart's ending is looked at. The Png given to a text is a filler that matches
            // the default of the field.
            const ChartFormat format = chart ? ChartFormatOf(asked.path) : ChartFormat::Png;
            places.push_back({asked.row->what, asked.path, asked.row, 0, format});
        }
    }
    return places;
}

// A chart's places follow each other in the table's order: the chart is
// worked out once and drawn in each of their formats.
std::vector<OutputFile> MakeOutputs(const OutputSources& from) {
    // The places are built again from the same options as for the checks, so a folder that has
    // vanished in between is refused here, before any output is made.
    const std::vector<OutputPlace> places = OutputPlaces(from.options);
    std::vector<OutputFile> files;
    for (std::size_t i = 0; i < places.size();) {
        const OutputRow& row = *places[i].row;
        std::size_t end = i + 1;
        // The test is on draw and not on the kind, because the error map is of the chart kind but
        // has only a make function. Its files are therefore made one by one, even when the option
        // is repeated.
        if (row.draw == nullptr) {
            files.push_back({places[i].path, row.make(from, places[i])});
        } else {
            std::vector<ChartFormat> formats;
            // Gathers the run of places that share this row. With the picture at 0 and "--cdf
            // a.pdf --cdf a.svg" at 1 and 2, i is 1 and end becomes 3, with the formats PDF and
            // SVG. The place at i always matches its own row, so end moves past i and the outer
            // loop advances.
            for (end = i; end < places.size() && places[end].row == &row; ++end) formats.push_back(places[end].format);
            std::vector<ChartBytes> drawings = row.draw(from, formats);
            // The chart maker must return one drawing for each format, in the order asked: k - i
            // is 0 for a.pdf and 1 for a.svg. Each drawing is used once, so its bytes can be moved
            // out.
            for (std::size_t k = i; k < end; ++k) files.push_back({places[k].path, std::move(drawings[k - i])});
        }
        i = end;
    }
    return files;
}
