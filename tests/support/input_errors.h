// Checks of the readers' refusals: the problem a reader answers with (and,
// for the readers that still throw, the InputError).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "data/input_error.h"
#include "data/input_result.h"

// The value `result` holds; a problem is a failure (and gives T()).
template <class T>
T ValueOf(InputResult<T> result) {
    if (result) return std::move(result).Value();
    ADD_FAILURE() << result.Problem().Message();
    return T();
}

// The problem `result` holds; a value is a failure.
template <class T>
InputProblem ProblemOf(const InputResult<T>& result, const std::string& what) {
    if (!result) return result.Problem();
    ADD_FAILURE() << what << " accepted";
    return {};
}

// The problem names `file` and `line`, and its reason holds `reason`.
template <class T>
void ExpectProblem(const InputResult<T>& result, const std::string& file, std::int64_t line, const std::string& reason) {
    const InputProblem problem = ProblemOf(result, file);
    EXPECT_EQ(problem.file, file);
    EXPECT_EQ(problem.line, line) << problem.Message();
    EXPECT_NE(problem.reason.find(reason), std::string::npos) << problem.Message();
}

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
