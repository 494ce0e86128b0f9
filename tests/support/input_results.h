// Checks of the readers' answers: the value read, or the problem that
// refuses the file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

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
