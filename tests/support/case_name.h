// The name of a parameterized test's case: the `name` its table gives it.
#pragma once

#include <string>

#include <gtest/gtest.h>

struct CaseNamed {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};
