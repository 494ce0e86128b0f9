/*
 * Checks PlotData as a stack of sample points in fixed arrays, where m_nSamples is both the count
 * and the index of the next free slot. The tests read the members directly, so renaming or hiding
 * one breaks them.
 */
#include <gtest/gtest.h>

#include "data/plot_data.h"

TEST(PlotData, StartsEmptyWithEveryLayerOn) {
    PlotData state;
    EXPECT_EQ(state.m_nX1[0], -1);
    EXPECT_EQ(state.m_nY1[0], -1);
    EXPECT_EQ(state.m_nX2[0], -1);
    EXPECT_EQ(state.m_nY2[0], -1);
    EXPECT_EQ(state.m_nSamples, 0);
    for (bool on : {state.m_bShowNumbers, state.m_bShowMap, state.m_bShowFirstPath,
                    state.m_bShowSecondPath, state.m_bShowMarks, state.m_bShowSamples})
        EXPECT_TRUE(on);
}

TEST(PlotData, HoldsExactly1024Samples) {
    PlotData state;
    for (int i = 0; i < 1024; ++i) ASSERT_TRUE(state.AddSample(i, -i)) << i;
    // The 1025th sample is refused and must leave the count and the last slot, 1023, as they were.
    EXPECT_FALSE(state.AddSample(5000, 5000));
    EXPECT_EQ(state.m_nSamples, 1024);
    EXPECT_EQ(state.m_nSampleX[1023], 1023);
    EXPECT_EQ(state.m_nSampleY[1023], -1023);
}

TEST(PlotData, RemoveLastSampleStopsAtEmpty) {
    PlotData state;
    EXPECT_FALSE(state.RemoveLastSample());
    ASSERT_TRUE(state.AddSample(1, 2));
    EXPECT_TRUE(state.RemoveLastSample());
    EXPECT_FALSE(state.RemoveLastSample());
    EXPECT_EQ(state.m_nSamples, 0);
}

TEST(PlotData, AddAfterRemoveReusesTheFreedSlot) {
    PlotData state;
    state.AddSample(1, 1);
    state.AddSample(2, 2);
    state.AddSample(3, 3);
    state.RemoveLastSample();
    // Removing the third sample frees slot 2, so this one lands there and the count returns to 3.
    state.AddSample(4, 4);
    ASSERT_EQ(state.m_nSamples, 3);
    EXPECT_EQ(state.m_nSampleX[0], 1);
    EXPECT_EQ(state.m_nSampleX[1], 2);
    EXPECT_EQ(state.m_nSampleX[2], 4);
    EXPECT_EQ(state.m_nSampleY[2], 4);
}
