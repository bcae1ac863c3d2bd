// A double of the image library that answers as told and records what the
// module asks of it, for the rules a real library cannot be made to show.
#pragma once
#include "ui/imaging/ImageLibrary.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class TFakeImageLibrary : public TImageLibrary {
public:
    struct TDisplayCall {
        vimgHANDLE Image;
        void *Window, *Dc;
        int32_t X, Y, Width, Height;
    };

    TFakeImageLibrary() { SetImageLibrary(this); }
    ~TFakeImageLibrary() override { SetImageLibrary(nullptr); }

    vimgHANDLE LoadImg(const char* path, int32_t& error) override
    {
        Loads.push_back(path);
        ErrorsOnEntry.push_back(error);
        error = LoadError;
        return LoadHandle;
    }

    void BitmapInfo(vimgHANDLE image, uint16_t& width, uint16_t& height) override
    {
        ++SizeQuestions;
        std::pair<uint16_t, uint16_t> answer = Sizes.empty() ? std::pair<uint16_t, uint16_t>{0, 0} : Sizes.front();
        if (!Sizes.empty())
            Sizes.pop_front();
        width = answer.first;
        height = answer.second;
    }

    void Display(vimgHANDLE image, void* window, void* dc, int32_t x, int32_t y, int32_t width,
                 int32_t height) override
    {
        Displays.push_back({image, window, dc, x, y, width, height});
    }

    void FreeImage(vimgHANDLE image) override { Freed.push_back(image); }

    // What the next load answers.
    vimgHANDLE LoadHandle = 7;
    int32_t LoadError = 0;
    // The answers to the size questions, in turn; 0 by 0 once they run out.
    std::deque<std::pair<uint16_t, uint16_t>> Sizes;

    std::vector<std::string> Loads;
    std::vector<int32_t> ErrorsOnEntry;
    int SizeQuestions = 0;
    std::vector<TDisplayCall> Displays;
    std::vector<vimgHANDLE> Freed;
};
