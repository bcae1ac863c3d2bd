// The rules of a label that names a position in words: a list of words spread
// over Min..Max, special words for the two ends, and how it follows a knob.
// The windowed fuzzy label derives from it and shows what ShowPosition hands it.
#pragma once
#include "ui/controls/KnobModel.h"

#include <string>
#include <vector>

class TFuzzyLabelModel {
public:
    virtual ~TFuzzyLabelModel() = default;

    // After every setter Min <= Position <= Max, and the texts are shown again.
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    // A Max below Min pulls Min down to it.
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);

    const std::vector<std::string>& Strings() const { return FStrings; }
    void SetStrings(std::vector<std::string> strings);
    // Shown at the ends instead of the computed word when not empty; at most
    // 255 characters are kept.
    const std::string& MaxString() const { return FMaxString; }
    void SetMaxString(const std::string& text);
    const std::string& MinString() const { return FMinString; }
    void SetMinString(const std::string& text);

    // Takes over the knob's range and position; its value is not used.
    void KnobChanged(const TKnobModel& knob);
    // The word for the current position.
    std::string PositionText() const;

protected:
    // The label's caption and hint after every setter.
    virtual void ShowPosition(const std::string& caption, const std::string& hint) {}

private:
    int FMin = 0, FMax = 100, FPosition = 0;
    std::vector<std::string> FStrings;
    std::string FMaxString, FMinString;
};
