/*
 * Builds a LaTeX tabular with one row per input and one column per figure. TableTex picks the
 * figures once, then walks that same list for the column specification, the header and each row,
 * which keeps the cells aligned. Names and labels pass through TexText, while Cell formats the
 * numbers.
 */
#include "app/plot/table_tex.h"

#include "app/plot/run_texts.h"
#include "data/number_text.h"
#include "platform/raster/printable_text.h"

namespace {

// " (m)" after a distance's name, " (m$^2$)" after an area's, " (deg)" after an angle's.
std::string UnitNote(FigureUnit kind, const std::string& unit) {
    switch (kind) {
    case FigureUnit::Distance: return " (" + unit + ")";
    case FigureUnit::Area: return " (" + unit + "$^2$)";
    case FigureUnit::Angle: return " (deg)";
    default: return "";
    }
}

std::string Cell(const FigureValue& v, bool metres, bool intervals) {
    const std::optional<double> shown = metres ? v.metres : v.value;
    if (!shown) return "--";
    if (v.figure.kind == FigureKind::Rows) return NumberText("%.0f", *shown);
    // Fractions get a third decimal: at two, 0.951 and 0.954 would both read 0.95.
    const int decimals = DefinitionOf(v.figure.kind).unit == FigureUnit::Fraction ? 3 : 2;
    std::string cell = ShortNumber(*shown, decimals);
    // The interval is taken in the same unit as the value; mixing them would put pixel bounds
    // beside metres.
    const std::optional<Interval> interval = metres ? v.intervalMetres : v.interval;
    if (intervals && interval)
        cell += " [" + ShortNumber(interval->lo, decimals) + ", " + ShortNumber(interval->hi, decimals) + "]";
    return cell;
}

}  // namespace

std::string TexText(const std::string& text) {
    std::string tex;
    // The bytes of a sequence past its first are never one of LaTeX's special characters.
    for (const char c : raster::PrintableText(text)) {
        switch (c) {
            // The empty braces end the command name, so that a letter after it is not read as part
            // of it. They go straight to the output and are not escaped in turn: a_b\c becomes
            // a\_b\textbackslash{}c.
            case '\\': tex += "\\textbackslash{}"; break;
            case '~': tex += "\\textasciitilde{}"; break;
            case '^': tex += "\\textasciicircum{}"; break;
            case '#': case '$': case '%': case '&': case '_': case '{': case '}': tex += std::string("\\") + c; break;
            default: tex += c;
        }
    }
    return tex;
}

std::string TableTex(const std::vector<InputFigures>& inputs, const PlotOptions& options, const Scale& scale) {
    // One input with floors or a penalty is enough to bring in those columns for all rows; an
    // input with no value there shows "--".
    const std::vector<Figure> figures = AskedFigures(options, true, AnyFloors(inputs), AnyPenalised(inputs));
    const bool intervals = options.intervals.has_value();
    const std::string unit = scale.Has() ? "m" : "px";
    std::string tex = "% quivale-plot --table-tex: needs \\usepackage{booktabs}\n\\begin{tabular}{l";
    for (std::size_t i = 0; i < figures.size(); ++i) tex += "r";
    tex += "}\n\\toprule\nrun";
    // The unit note is added after escaping, because the dollars in its exponent must reach LaTeX
    // as math.
    for (const Figure& figure : figures)
        tex += " & " + TexText(FigureName(figure)) + UnitNote(DefinitionOf(figure.kind).unit, unit);
    tex += " \\\\\n\\midrule\n";
    for (const InputFigures& input : inputs) {
        tex += TexText(input.Input().label);
        for (const Figure& figure : figures) {
            const FigureValue v = input.Value(figure);
            // Only values marked as distances switch to metres; the others keep their plain value
            // even with a scale.
            tex += " & " + Cell(v, v.distance && scale.Has(), intervals);
        }
        tex += " \\\\\n";
    }
    return tex + "\\bottomrule\n\\end{tabular}\n";
}
