/*
 * Tests CControlRamps against a live CMidiPerformance, or none, checking how each per-channel ramp
 * for volume, pan and expression gets its start value, steps toward its target and forwards whole
 * values as control changes. SetTarget arms a ramp, and each Update moves it one step and sends
 * only when its whole part changes. A ramp reads back as current, lastSent, target and step. Tunes
 * are built with MidiTuneWriter, started on the performance, and pulled so their controllers reach
 * the channels before the ramps are read.
 */
#include "sound/ControlRamps.h"

#include <gtest/gtest.h>

#include "sound/MidiPerformance.h"
#include "tests/sound/MidiTestTunes.h"

namespace {

// Controller numbers used to read and write the channels through the performance; ramp tables are
// chosen with CControlRamps::Table instead.
constexpr int kVolume = 7;
constexpr int kPan = 10;
constexpr int kExpression = 11;

// The tune sets pan 30, expression 80 and volume 50 on channel 3. Targets of 100 armed before
// Start are replaced by the tune's values, so current, lastSent and target all read the tune's
// number and step reads 0.
TEST(ControlRamps, TheTunesOwnControllersBecomeTheRampsStartAndTarget) {
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    ASSERT_NE(performance, nullptr);
    CControlRamps ramps(performance);
    ramps.SetTarget(CControlRamps::kPan, 3, 100.0f, 1.0f);
    ramps.SetTarget(CControlRamps::kVolume, 3, 100.0f, 1.0f);
    MidiTuneWriter writer;
    writer.AddTrack().Control(0, 3, kPan, 30).Control(0, 3, kExpression, 80).Control(0, 3, kVolume, 50).End(768);
    MidiPlaySpec spec;
    spec.song = SongOf(writer);
    performance->Start(spec);
    // Pulling frames plays the tick-0 controls, which is what lets the ramps see the tune's
    // values.
    Pull(*performance, 1000);

    const CControlRamps::Ramp pan = ramps.GetRamp(CControlRamps::kPan, 3);
    EXPECT_EQ(pan.current, 30.0f);
    EXPECT_EQ(pan.lastSent, 30.0f);
    EXPECT_EQ(pan.target, 30.0f);
    EXPECT_EQ(pan.step, 0.0f);
    const CControlRamps::Ramp expression = ramps.GetRamp(CControlRamps::kExpression, 3);
    EXPECT_EQ(expression.current, 80.0f);
    EXPECT_EQ(expression.target, 80.0f);
    EXPECT_EQ(ramps.GetRamp(CControlRamps::kVolume, 3).current, 50.0f);
    EXPECT_EQ(ramps.GetRamp(CControlRamps::kVolume, 3).target, 50.0f);

    // A later ramp starts from the tune's value.
    ramps.SetTarget(CControlRamps::kPan, 3, 40.0f, 1.0f);
    // From 30 toward 40 with step 1, the first Update sends 31. Ten more reach 40, and the further
    // Updates leave it there.
    ramps.Update();
    EXPECT_EQ(performance->GetControlValue(3, kPan), 31);
    for (int i = 0; i < 20; ++i) {
        ramps.Update();
    }
    EXPECT_EQ(performance->GetControlValue(3, kPan), 40);
    EXPECT_EQ(ramps.GetRamp(CControlRamps::kPan, 3).current, 40.0f);
    // Other channels rest at the defaults the new tune set.
    EXPECT_EQ(ramps.GetRamp(CControlRamps::kPan, 4).current, 64.0f);
    EXPECT_EQ(ramps.GetRamp(CControlRamps::kExpression, 4).current, 100.0f);
}

// A ramp asked for before the tune says anything starts where the channel
// is, never from 0: the first update moves one step, not to the bottom.
TEST(ControlRamps, ARampStartsFromTheChannelsDefaultValue) {
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    ASSERT_NE(performance, nullptr);
    CControlRamps ramps(performance);
    struct Case {
        CControlRamps::Table table;
        int controller;
        float target;
        int first;
    };
    // The ramp starts from its own default, not from the channel's live value: volume 100 steps
    // down to 99, pan 64 steps up to 65, expression 100 steps down to 99.
    const Case cases[] = {
        {CControlRamps::kVolume, kVolume, 95.0f, 99},
        {CControlRamps::kPan, kPan, 70.0f, 65},
        {CControlRamps::kExpression, kExpression, 0.0f, 99},
    };
    for (const Case& c : cases) {
        // Writing 1 first proves the first step is not taken from the channel's present value,
        // which would have given 2 or 0.
        performance->SendControlChange(5, c.controller, 1);
        ramps.SetTarget(c.table, 5, c.target, 1.0f);
        ramps.Update();
        EXPECT_EQ(performance->GetControlValue(5, c.controller), c.first) << c.controller;
    }
}

// A step of 90 closes the 10-point gap from the default 100 in one Update, landing exactly on 90
// rather than past it. The climb to 110 then takes one unit per Update because only the step's
// magnitude is used, so update 20 sends 110 and update 21 changes nothing.
TEST(ControlRamps, AStepOfOneFrom90To110ReachesTheChannelInTwentyUpdates) {
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    ASSERT_NE(performance, nullptr);
    for (CControlRamps::Table table : {CControlRamps::kVolume, CControlRamps::kExpression}) {
        const int controller = table == CControlRamps::kVolume ? kVolume : kExpression;
        // A fresh set of ramps for each table, sharing the one performance.
        CControlRamps ramps(performance);
        // Up to 90 in one step, then the ramp under test.
        ramps.SetTarget(table, 5, 90.0f, 90.0f);
        ramps.Update();
        ASSERT_EQ(performance->GetControlValue(5, controller), 90);
        ramps.SetTarget(table, 5, 110.0f, -1.0f); // the size of the step counts
        for (int update = 1; update <= 20; ++update) {
            ramps.Update();
            ASSERT_EQ(performance->GetControlValue(5, controller), 90 + update) << update;
        }
        ramps.Update();
        EXPECT_EQ(ramps.GetRamp(table, 5).current, 110.0f);
        EXPECT_EQ(performance->GetControlValue(5, controller), 110);
    }
}

// The whole part is taken by truncation. 63.75 sends 63; 63.5, 63.25 and 63.0 keep 63 and send
// nothing; 62.75 sends 62; 62.5 keeps 62; after that the ramp is at its target.
TEST(ControlRamps, AControlChangeIsSentOnlyWhenTheWholePartChanges) {
    std::shared_ptr<CMidiPerformance> performance = MakePerformance();
    ASSERT_NE(performance, nullptr);
    CControlRamps ramps(performance);
    ramps.SetExpression(2, 64.0f);
    performance->SendControlChange(2, kExpression, 10); // to see when the ramp sends
    ramps.SetTarget(CControlRamps::kExpression, 2, 62.5f, 0.25f);
    // 63.75, 63.5, 63.25, 63, 62.75, 62.5, then no more moves.
    const int expected[] = {63, 10, 10, 10, 62, 10, 10, 10};
    for (int value : expected) {
        ramps.Update();
        EXPECT_EQ(performance->GetControlValue(2, kExpression), value);
        // Writing 10 back after every Update means any other reading was sent by the ramp during
        // that Update.
        performance->SendControlChange(2, kExpression, 10);
    }
    EXPECT_EQ(ramps.GetRamp(CControlRamps::kExpression, 2).current, 62.5f);
}

// With a null performance, Update still moves the tables. 64 to 14 in steps of 2.5 takes 20
// Updates, inside the 30 run, and lastSent follows even though nothing is sent.
TEST(ControlRamps, WithoutAPerformanceTheTablesStillMove) {
    CControlRamps ramps(nullptr);
    ramps.SetPan(0, 64.0f);
    ramps.SetTarget(CControlRamps::kPan, 0, 14.0f, 2.5f);
    for (int i = 0; i < 30; ++i) {
        ramps.Update();
    }
    EXPECT_EQ(ramps.GetRamp(CControlRamps::kPan, 0).current, 14.0f);
    EXPECT_EQ(ramps.GetRamp(CControlRamps::kPan, 0).lastSent, 14.0f);
    // Channels run 0 to 15, so channel 16 reads as a zeroed ramp.
    EXPECT_EQ(ramps.GetRamp(CControlRamps::kPan, 16).current, 0.0f) << "no such channel";
}

} // namespace
