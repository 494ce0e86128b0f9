// The six layers the viewer draws: the switch each has in the viewer state,
// the key that flips it, and its name on quivale-plot's command line.
#pragma once

#include <array>
#include <string>

#include "data/viewer_state.h"

struct LayerSwitch {
    bool CViewerState::*member;
    char key;
    const char* name;
};

inline constexpr std::array<LayerSwitch, 6> kLayerSwitches = {{
    {&CViewerState::m_bShowNumbers, 'n', "numbers"},
    {&CViewerState::m_bShowMap, 'm', "map"},
    {&CViewerState::m_bShowFirstPath, 't', "first-path"},
    {&CViewerState::m_bShowSecondPath, 'p', "second-path"},
    {&CViewerState::m_bShowMarks, 'e', "marks"},
    {&CViewerState::m_bShowSamples, 's', "samples"},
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
