// The six layers the viewer draws: the switch each has in the plot data, the
// key that flips it, its name on quivale-plot's command line, and its words
// in the viewer's F1 help.
#pragma once

#include <array>
#include <string>

#include "data/plot_data.h"

struct LayerSwitch {
    bool PlotData::*member;
    char key;
    const char* name;
    const char* help;
};

inline constexpr std::array<LayerSwitch, 6> kLayerSwitches = {{
    {&PlotData::m_bShowNumbers, 'n', "numbers", "numbers"},
    {&PlotData::m_bShowMap, 'm', "map", "map"},
    {&PlotData::m_bShowFirstPath, 't', "first-path", "first path"},
    {&PlotData::m_bShowSecondPath, 'p', "second-path", "second path"},
    {&PlotData::m_bShowMarks, 'e', "marks", "marks and arcs"},
    {&PlotData::m_bShowSamples, 's', "samples", "samples"},
}};

// The layer a key flips, or null.
inline const LayerSwitch* LayerForKey(unsigned key) {
    for (const LayerSwitch& layer : kLayerSwitches)
        if (unsigned(static_cast<unsigned char>(layer.key)) == key) return &layer;
    return nullptr;
}

// The layer of that name, or null.
inline const LayerSwitch* LayerNamed(const std::string& name) {
    for (const LayerSwitch& layer : kLayerSwitches)
        if (name == layer.name) return &layer;
    return nullptr;
}

// "numbers, map, first-path, second-path, marks, samples"
inline std::string LayerNameList() {
    std::string list;
    for (const LayerSwitch& layer : kLayerSwitches) list += (list.empty() ? "" : ", ") + std::string(layer.name);
    return list;
}
