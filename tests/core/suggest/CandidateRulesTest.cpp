#include <gtest/gtest.h>

#include "core/suggest/CandidateRules.h"
#include "model/notation/CdcText.h"

namespace ferinax::core::suggest {
namespace {

TEST(CandidateRules, EachRuleByExample) {
    const struct {
        const char* cdc;
        const char* broken; // nullptr: sensible
    } cases[] = {
        {"R(RC)", nullptr},
        {"RL(RQ)", nullptr},
        {"R(Q[RW])", nullptr},
        {"R(R[C(RQ)])", nullptr},
        {"RC", nullptr},          // a blocking electrode
        {"RQQ", nullptr},         // two CPEs differ by their exponents
        {"R(QQ)", nullptr},
        {"(RC)", "no series resistance"},
        {"C(RC)", "no series resistance"},
        {"[(RC)(RC)]", "no series resistance"},
        {"RLL", "more than one inductor"},
        {"RL(RL)", "more than one inductor"},
        {"R(RL)", "an inductor inside a branch"},
        {"R(C[RL])", "an inductor inside a branch"},
        {"RR(RC)", "two elements that make one"},    // R in series with R
        {"R(RR)", "two elements that make one"},     // R parallel to R
        {"R(CC)", "two elements that make one"},     // C parallel to C
        {"RCC", "two elements that make one"},       // C in series with C
        {"RWW", "two elements that make one"},
        {"R(R[CC])", "two elements that make one"},  // deep inside
        {"R(R(WW))", "two elements that make one"},
    };
    for (const auto& c : cases) {
        auto cdc = notation::parseCdc(c.cdc);
        ASSERT_TRUE(cdc) << c.cdc;
        const auto broken = brokenRule(canonical(cdc->tree));
        if (c.broken) {
            ASSERT_TRUE(broken) << c.cdc;
            EXPECT_EQ(*broken, c.broken) << c.cdc;
        } else {
            EXPECT_FALSE(broken) << c.cdc << ": " << *broken;
        }
    }
}

} // namespace
} // namespace ferinax::core::suggest
