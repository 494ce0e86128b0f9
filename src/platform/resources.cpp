/*
 * Looks a resource up by exact, case-sensitive name, scanning the linked table from its start; the
 * first match wins.
 */
#include "platform/resources.h"

#include <cstring>

const EmbeddedResource* FindEmbeddedResource(const char* name) {
    if (name == nullptr) return nullptr;
    for (const EmbeddedResource* r = QuivaleEmbeddedResources(); r->name != nullptr; ++r)
        if (std::strcmp(r->name, name) == 0) return r;
    return nullptr;
}
