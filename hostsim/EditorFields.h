// The fields of the host's material editor: what each shows of a material
// and how a value typed or chosen by the user changes it. Values travel as
// text: a number, a file name, a choice's index, "1"/"0" for a flag, or 0..100
// for a slider.
#pragma once
#include "hostsim/HostControl.h"

#include <functional>
#include <string>
#include <vector>

enum class TFieldKind { Choice, Number, Text, Flag, Slider };

struct TEditorField {
    std::string Label;
    TFieldKind Kind;
    int Column;  // 0 or 1
    int Row;
    std::vector<std::string> Choices;
    std::function<std::string(const HsimMaterial&)> Get;
    // False (and the material unchanged) when the text is not a usable value.
    std::function<bool(HsimMaterial&, const std::string&)> Set;
};

const std::vector<TEditorField>& EditorFields();
