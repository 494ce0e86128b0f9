// Checks of the readers' refusals: the InputError that reading throws.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "data/input_error.h"

// What `read` throws: nothing is a failure; an InputError is returned.
template <class Read>
InputError RefusalOf(Read&& read, const std::string& what) {
    try {
        read();
    } catch (const InputError& e) {
        return e;
    }
    ADD_FAILURE() << what << " accepted";
    return InputError("", "", 0, "");
}

// The refusal names `file` and `line`, and its reason holds `reason`.
template <class Read>
void ExpectRefusal(Read&& read, const std::string& file, std::int64_t line, const std::string& reason) {
    const InputError e = RefusalOf(read, file);
    EXPECT_EQ(e.File(), file);
    EXPECT_EQ(e.Line(), line) << e.what();
    EXPECT_NE(e.Reason().find(reason), std::string::npos) << e.what();
}
