#include "rtl/PictureBudget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Evicted;

class TPicture : public TPictureBudget::TEntry {
public:
    explicit TPicture(std::string name) : FName(std::move(name)) {}

protected:
    void Evict() override { Evicted.push_back(FName); }

private:
    std::string FName;
};

TEST(PictureBudget, TheLeastRecentlyUsedPicturesGiveWay)
{
    Evicted.clear();
    TPictureBudget budget(100);
    TPicture a("a"), b("b"), c("c"), d("d");
    ASSERT_TRUE(budget.Reserve(a, 40));
    ASSERT_TRUE(budget.Reserve(b, 40));
    budget.Touch(a);  // b is now the oldest
    ASSERT_TRUE(budget.Reserve(c, 40));
    EXPECT_EQ(std::vector<std::string>{"b"}, Evicted);
    EXPECT_FALSE(b.Held());
    EXPECT_EQ(80u, budget.Used());
    ASSERT_TRUE(budget.Reserve(d, 100));  // room for the whole budget: everything else goes
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), Evicted);
    EXPECT_EQ(100u, budget.Used());
}

TEST(PictureBudget, APictureLargerThanTheBudgetIsRefusedWithoutEvictingAnything)
{
    Evicted.clear();
    TPictureBudget budget(100);
    TPicture a("a"), huge("huge");
    ASSERT_TRUE(budget.Reserve(a, 60));
    EXPECT_FALSE(budget.Reserve(huge, 101));
    EXPECT_FALSE(huge.Held());
    EXPECT_TRUE(Evicted.empty());
    EXPECT_EQ(60u, budget.Used());
}

TEST(PictureBudget, ReleasedAndDestroyedPicturesGiveTheirRoomBack)
{
    Evicted.clear();
    TPictureBudget budget(100);
    TPicture a("a");
    {
        TPicture b("b");
        ASSERT_TRUE(budget.Reserve(b, 50));
        ASSERT_TRUE(budget.Reserve(a, 30));
        EXPECT_EQ(80u, budget.Used());
    }
    EXPECT_EQ(30u, budget.Used());
    ASSERT_TRUE(budget.Reserve(a, 70));  // a picture that grows takes its new size
    EXPECT_EQ(70u, budget.Used());
    budget.Release(a);
    EXPECT_EQ(0u, budget.Used());
    EXPECT_TRUE(Evicted.empty());
}

}  // namespace
