/*
 * Hands out the chart functions as a table of wrappers and finds the code behind them on first
 * use, linked into the program or in a shared library. A call through Charts() goes to a wrapper,
 * then to Module(), which runs Load() once and keeps its answer. The drawing wrappers also pass
 * through Rethrown, which turns a failure noted by the module into an exception.
 */
#include "app/plot/charts_on_demand.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <new>
#include <string>
#include <vector>

#include "app/plot/plot_error.h"

// Defined where the charts are linked into the program; null otherwise.
extern "C" const ChartFunctions* QuivaleChartFunctions() __attribute__((weak));

namespace {

constexpr const char* kModule = "libquivale-charts.so";

// readlink adds no terminating zero, so the string is built from the returned length.
// "/opt/q/bin/plot" gives "/opt/q/bin"; when the link cannot be read, the working directory stands
// in.
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string program(path, std::size_t(length));
    return program.substr(0, program.rfind('/'));
}

const ChartFunctions* Load() {
    // A weak symbol that nothing defines has a null address, so this tests whether the charts are
    // linked in.
    if (QuivaleChartFunctions != nullptr) return QuivaleChartFunctions();
    const std::string folder = ProgramFolder();
    const std::vector<std::string> places = {folder + "/" + kModule,
                                             folder + "/" QUIVALE_CHART_MODULE_FROM_BIN "/" + kModule};
    std::string why;
    for (const std::string& place : places) {
        // RTLD_NOW resolves the functions at once, so an unusable library fails here, where the
        // next place can still be tried, and not in the middle of a chart. The module is never
        // closed, since the returned table points into it.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // dlerror describes the latest failure, so it is read straight away; a later failure
            // to open does not replace the first reason.
            if (why.empty()) why = dlerror();
            continue;
        }
        using Entry = const ChartFunctions* (*)();
        if (const auto entry = reinterpret_cast<Entry>(dlsym(module, "QuivaleChartFunctions"))) return entry();
        why = place + " has no chart functions";
    }
    throw PlotError(kExitFile, "cannot load the charts (" + why + ")");
}

const ChartFunctions& Module() {
    // If Load throws, the static stays uninitialised and the next call tries again.
    static const ChartFunctions* functions = Load();
    return *functions;
}

// What `call(failure)` gives, or what stopped it thrown again.
template <class Call>
auto Rethrown(Call call) {
    // The call fills `failure` by reference; when it is set, `result` is dropped unread.
    ChartFailure failure;
    auto result = call(failure);
    if (failure.kind == ChartFailure::Kind::Chart) throw ChartError(failure.message);
    if (failure.kind == ChartFailure::Kind::OutOfMemory) throw std::bad_alloc();
    return result;
}

ChartStyle StyleOfSize(int width, int height) { return Module().styleOfSize(width, height); }

std::vector<ChartBytes> Cdf(const std::vector<CdfCurve>& curves, const AxisTitles& titles,
                            const std::vector<ChartFormat>& formats, const ChartStyle& style, const CdfOptions& options) {
    return Rethrown([&](ChartFailure& f) { return Module().drawCdf(curves, titles, formats, style, options, f); });
}

std::vector<ChartBytes> ErrorPlot(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                  const std::vector<ChartFormat>& formats, const ChartStyle& style) {
    return Rethrown([&](ChartFailure& f) { return Module().drawErrorPlot(series, titles, formats, style, f); });
}

std::vector<ChartBytes> Boxes(const std::vector<BoxSeries>& series, const AxisTitles& titles,
                              const std::vector<ChartFormat>& formats, const ChartStyle& style) {
    return Rethrown([&](ChartFailure& f) { return Module().drawBoxes(series, titles, formats, style, f); });
}

std::vector<unsigned char> ErrorMap(const ErrorMapPicture& picture, ChartFormat format) {
    return Rethrown([&](ChartFailure& f) { return Module().drawErrorMap(picture, format, f); });
}

}  // namespace

// Getting the table loads nothing; only calling one of its functions does. The entries are matched
// by position, so they must follow the member order of PlotCharts.
const PlotCharts& Charts() {
    static const PlotCharts kCharts = {StyleOfSize, Cdf, ErrorPlot, Boxes, ErrorMap};
    return kCharts;
}
