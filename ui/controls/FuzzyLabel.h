// A knob label that names the knob's position in words spread over its range,
// with a hint that gives the position as a number. The rules are the fuzzy
// label model's.
#pragma once
#include "ui/controls/FuzzyLabelModel.h"
#include "ui/controls/KnobLabel.h"

class TFuzzyLabel : public TKnobLabel, public TFuzzyLabelModel {
public:
    explicit TFuzzyLabel(TComponent* owner);

protected:
    void ShowPosition(const std::string& caption, const std::string& hint) override;
};
