#include "app/plot/charts_on_demand.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "app/plot/plot_error.h"

// Defined where the charts are linked into the program; null otherwise.
extern "C" const ChartFunctions* QuivaleChartFunctions() __attribute__((weak));

namespace {

constexpr const char* kModule = "libquivale-charts.so";

std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string program(path, std::size_t(length));
    return program.substr(0, program.rfind('/'));
}

const ChartFunctions* Load() {
    if (QuivaleChartFunctions != nullptr) return QuivaleChartFunctions();
    const std::string folder = ProgramFolder();
    const std::vector<std::string> places = {folder + "/" + kModule,
                                             folder + "/" QUIVALE_CHART_MODULE_FROM_BIN "/" + kModule};
    std::string why;
    for (const std::string& place : places) {
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            if (why.empty()) why = dlerror();
            continue;
        }
        using Entry = const ChartFunctions* (*)();
        if (const auto entry = reinterpret_cast<Entry>(dlsym(module, "QuivaleChartFunctions"))) return entry();
        why = place + " has no chart functions";
    }
    throw PlotError(kExitFile, "cannot load the charts (" + why + ")");
}

}  // namespace

const ChartFunctions& Charts() {
    static const ChartFunctions* functions = Load();
    return *functions;
}
