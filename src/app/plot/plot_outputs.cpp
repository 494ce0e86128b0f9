#include "app/plot/plot_outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "app/plot/plot_error.h"
#include "image/png_encode.h"
#include "data/safe_write.h"

namespace {

std::string Reason(int error) { return error != 0 ? std::strerror(error) : "write failed"; }

// "-" is standard output, written where it stands, as a stream.
void WriteBytes(const std::string& path, const void* data, std::size_t size) {
    const bool toStandardOutput = path == kStandardOutputName;
    if (toStandardOutput) std::fflush(stdout);
    CSafeFileWriter writer = toStandardOutput ? CSafeFileWriter(STDOUT_FILENO) : CSafeFileWriter(path);
    errno = 0;
    if (!writer.Open()) throw FileError("cannot create", path, Reason(errno));
    errno = 0;
    if (writer.Write(data, size) && writer.Commit()) return;
    if (toStandardOutput) throw PlotError(kExitFile, "cannot write to standard output: " + Reason(errno));
    throw FileError("cannot write", path, Reason(errno));
}

// One number in printf's `format`, however long it comes out.
std::string Number(const char* format, double value) {
    const int length = std::snprintf(nullptr, 0, format, value);
    std::string text(std::size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

std::string CsvLine(int index, const ResultRow& r, double pixelsPerMetre) {
    char text[80];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,", index, r.x1, r.y1, r.x2, r.y2);
    std::string line = text + Number("%.3f", r.distance);
    if (pixelsPerMetre > 0) line += "," + Number("%.3f", r.distance / pixelsPerMetre);
    return line + "\n";
}

std::string FigureLine(const char* name, double pixels, double pixelsPerMetre) {
    char label[16];
    std::snprintf(label, sizeof label, "%-7s", name);
    std::string line = label + Number("%14.3f", pixels) + " px";
    if (pixelsPerMetre > 0) line += Number("%14.3f", pixels / pixelsPerMetre) + " m";
    return line + "\n";
}

}  // namespace

void WritePng(const std::string& path, const PixelImage& image) {
    const std::vector<unsigned char> png = EncodePng(image);
    WriteBytes(path, png.data(), png.size());
}

std::string RowsCsv(const std::vector<ResultRow>& rows, double pixelsPerMetre) {
    std::string csv =
        pixelsPerMetre > 0 ? "row,x1,y1,x2,y2,distance_px,distance_m\n" : "row,x1,y1,x2,y2,distance_px\n";
    for (std::size_t i = 0; i < rows.size(); ++i) csv += CsvLine(int(i) + 1, rows[i], pixelsPerMetre);
    return csv;
}

void WriteTextFile(const std::string& path, const std::string& text) {
    WriteBytes(path, text.data(), text.size());
}

std::string StatsText(const ErrorStats& stats, double pixelsPerMetre) {
    char rows[64];
    std::snprintf(rows, sizeof rows, "%-7s%14d\n", "rows", stats.rows);
    std::string text = rows;
    if (stats.rows == 0) return text;
    text += FigureLine("mean", stats.mean, pixelsPerMetre);
    text += FigureLine("median", stats.median, pixelsPerMetre);
    text += FigureLine("rmse", stats.rmse, pixelsPerMetre);
    text += FigureLine("p90", stats.p90, pixelsPerMetre);
    text += FigureLine("max", stats.max, pixelsPerMetre);
    return text;
}
