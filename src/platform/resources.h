// Files built into the executable under resource names. Each executable links
// one resource library that defines QuivaleEmbeddedResources().
#pragma once

#include <cstddef>

struct EmbeddedResource {
    const char* name;  // null ends the table
    const unsigned char* data;
    std::size_t size;
};

const EmbeddedResource* QuivaleEmbeddedResources();

// The resource of that name, or null.
const EmbeddedResource* FindEmbeddedResource(const char* name);
