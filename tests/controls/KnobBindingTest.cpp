#include "ui/controls/KnobBinding.h"
#include "ui/controls/KnobEditModel.h"
#include "ui/controls/KnobText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// A control bound to a knob that writes down each update it gets.
struct TLoggedControl {
    TLoggedControl(const std::string& name, TLog& log)
    {
        Binding.SetUpdateHook([name, &log] { log.push_back(name); });
    }
    TKnobBinding Binding;
};

TEST(KnobBinding, ShowsTheKnobAtOnceAndFollowsAfterOnChangeInBindingOrder)
{
    TLog log;
    TKnobModel knob;
    knob.OnChange = [&](TObject*) { log.push_back("change"); };
    TLoggedControl first("first", log), second("second", log);
    first.Binding.SetKnob(&knob);
    EXPECT_EQ(TLog{"first"}, log);
    second.Binding.SetKnob(&knob);
    EXPECT_EQ((TLog{"first", "first", "second"}), log);
    log.clear();
    knob.SetPosition(3);
    EXPECT_EQ((TLog{"change", "first", "second"}), log);
    EXPECT_EQ(&knob, second.Binding.Knob());
}

TEST(KnobBinding, PassesTheKnobAsSenderToTheEarlierLink)
{
    TObject owner;
    TKnobModel knob(&owner);
    TObject* sender = nullptr;
    knob.SetLink([&](TObject* s) { sender = s; });
    TKnobBinding binding;
    binding.SetKnob(&knob);
    EXPECT_EQ(&owner, sender);
}

TEST(KnobBinding, UnbindingTheLastControlGivesTheKnobItsEarlierLinkBack)
{
    TLog log;
    TKnobModel knob;
    TLoggedControl first("first", log), second("second", log);
    first.Binding.SetKnob(&knob);
    second.Binding.SetKnob(&knob);
    second.Binding.SetKnob(nullptr);
    EXPECT_EQ(nullptr, second.Binding.Knob());
    log.clear();
    knob.SetPosition(1);
    EXPECT_EQ(TLog{"first"}, log);
}

TEST(KnobBinding, RebindingMovesTheControlToTheOtherKnob)
{
    TLog log;
    TKnobModel a, b;
    TLoggedControl control("control", log);
    control.Binding.SetKnob(&a);
    control.Binding.SetKnob(&b);
    log.clear();
    a.SetPosition(1);
    EXPECT_EQ(TLog{}, log);
    b.SetPosition(1);
    EXPECT_EQ(TLog{"control"}, log);
}

TEST(KnobBinding, AControlFreedFirstLeavesTheChainWhole)
{
    TLog log;
    TKnobModel knob;
    TLoggedControl first("first", log);
    first.Binding.SetKnob(&knob);
    {
        TLoggedControl second("second", log);
        second.Binding.SetKnob(&knob);
    }
    log.clear();
    knob.SetPosition(2);
    EXPECT_EQ(TLog{"first"}, log);
}

TEST(KnobBinding, AKnobFreedFirstIsNoLongerBound)
{
    TLog log;
    TLoggedControl control("control", log);
    {
        TKnobModel knob;
        control.Binding.SetKnob(&knob);
    }
    EXPECT_EQ(nullptr, control.Binding.Knob());
    control.Binding.SetKnob(nullptr);
}

// The edit window as the rules see it.
class TFakeEdit : public TKnobEditView {
public:
    std::string Text;
    std::uint32_t Color = 0x123456;
    int Tag = 0;
    std::string EditText() const override { return Text; }
    void ShowEditText(const std::string& text) override { Text = text; }
    std::uint32_t FontColor() const override { return Color; }
    void SetFontColor(std::uint32_t color) override { Color = color; }
    int ColorTag() const override { return Tag; }
    void SetColorTag(int tag) override { Tag = tag; }
};

// A surface knob (0..100, Divider 100) at 0.5 with an edit bound to it.
struct TEditFixture {
    explicit TEditFixture(char separator = '.') : Model(Edit, separator)
    {
        Knob.SetMax(100);
        Knob.Divider = 100;
        Knob.SetPosition(50);
        Model.SetKnob(&Knob);
    }
    // Typing a text as the edit window does: each character goes through the
    // rules first and is inserted only when they pass it on.
    void Type(const std::string& text)
    {
        for (char c : text)
            if (!Model.KeyPress(c))
                Edit.Text += c;
    }
    TKnobModel Knob;
    TFakeEdit Edit;
    TKnobEditModel Model;
};

constexpr char Enter = 13;

TEST(KnobEdit, ShowsTheKnobsValue)
{
    TEditFixture f;
    EXPECT_EQ("0.5", f.Edit.Text);
    f.Knob.SetPosition(33);
    EXPECT_EQ("0.33", f.Edit.Text);
}

TEST(KnobEdit, TypedTextShowsRedAndTheTagKeepsTheColour)
{
    TEditFixture f;
    f.Edit.Text.clear();
    f.Type("0.3");
    EXPECT_EQ("0.3", f.Edit.Text);
    EXPECT_EQ(UnacceptedTextColor, f.Edit.Color);
    EXPECT_EQ(0x123456, f.Edit.Tag);
    EXPECT_EQ(50, f.Knob.Position());
}

TEST(KnobEdit, EnterAcceptsANumberAsAKnobStep)
{
    TEditFixture f;
    f.Edit.Text.clear();
    f.Type("0.333");
    EXPECT_TRUE(f.Model.KeyPress(Enter));
    EXPECT_EQ(33, f.Knob.Position());
    EXPECT_EQ("0.33", f.Edit.Text);
    EXPECT_EQ(0x123456u, f.Edit.Color);
}

TEST(KnobEdit, EnterOutOfRangeClampsAndShowsTheKnobsValue)
{
    TEditFixture f;
    f.Edit.Text = "2.5";
    f.Model.KeyPress(Enter);
    EXPECT_EQ(100, f.Knob.Position());
    EXPECT_EQ("1", f.Edit.Text);
}

TEST(KnobEdit, EnterWithNoNumberRestoresTheColourButLeavesTheKnob)
{
    TEditFixture f;
    f.Type("x");
    EXPECT_EQ(UnacceptedTextColor, f.Edit.Color);
    EXPECT_TRUE(f.Model.KeyPress(Enter));
    EXPECT_EQ(0x123456u, f.Edit.Color);
    EXPECT_EQ(50, f.Knob.Position());
    EXPECT_EQ("0.5x", f.Edit.Text);
}

TEST(KnobEdit, LeavingWithANumberAcceptsIt)
{
    TEditFixture f;
    f.Edit.Text.clear();
    f.Type("0.25");
    f.Model.Exit();
    EXPECT_EQ(25, f.Knob.Position());
    EXPECT_EQ("0.25", f.Edit.Text);
    EXPECT_EQ(0x123456u, f.Edit.Color);
}

TEST(KnobEdit, LeavingWithNoNumberKeepsTheTextRedAndTheKnob)
{
    TEditFixture f;
    f.Type("?");
    int changes = 0;
    f.Knob.OnChange = [&](TObject*) { ++changes; };
    f.Model.Exit();
    EXPECT_EQ(UnacceptedTextColor, f.Edit.Color);
    EXPECT_EQ("0.5?", f.Edit.Text);
    EXPECT_EQ(50, f.Knob.Position());
    EXPECT_EQ(0, changes);
}

TEST(KnobEdit, UsesTheLocalesDecimalSeparator)
{
    TEditFixture f(',');
    EXPECT_EQ("0,5", f.Edit.Text);
    f.Edit.Text = "0,75";
    f.Model.KeyPress(Enter);
    EXPECT_EQ(75, f.Knob.Position());
    f.Edit.Text = "0.25";
    f.Model.KeyPress(Enter);
    EXPECT_EQ(75, f.Knob.Position());
}

TEST(KnobEdit, WithoutAKnobNothingIsAccepted)
{
    TFakeEdit edit;
    TKnobEditModel model(edit, '.');
    edit.Text = "1";
    EXPECT_TRUE(model.KeyPress(Enter));
    model.Exit();
    EXPECT_EQ("1", edit.Text);
}

TEST(KnobEdit, TwoEditsOnOneKnobFollowEachOther)
{
    TEditFixture f;
    TFakeEdit other;
    TKnobEditModel otherModel(other, '.');
    otherModel.SetKnob(&f.Knob);
    EXPECT_EQ("0.5", other.Text);
    f.Edit.Text = "0.2";
    f.Model.KeyPress(Enter);
    EXPECT_EQ("0.2", other.Text);
}

}  // namespace
