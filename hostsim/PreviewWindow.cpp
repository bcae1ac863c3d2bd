#include "hostsim/PreviewWindow.h"

#include <algorithm>

namespace {

const char PreviewClass[] = "QuillmereHostPreview";
const UINT_PTR FinalPassTimer = 1;
const DWORD PreviewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS;

void RegisterPreviewClass(WNDPROC proc)
{
    WNDCLASSA wc = {};
    if (GetClassInfoA(GetModuleHandleA(nullptr), PreviewClass, &wc))
        return;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = PreviewClass;
    RegisterClassA(&wc);
}

SIZE OuterSize(int clientWidth, int clientHeight)
{
    RECT r = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, PreviewStyle, FALSE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

void DrawPicture(HDC dc, const TRgbImage& picture, int top)
{
    if (picture.Empty())
        return;
    // A top-down DIB of 24-bit pixels in blue, green, red order, rows padded to 4 bytes.
    const int stride = (picture.Width * 3 + 3) & ~3;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * picture.Height);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const uint8_t* p = picture.At(x, y);
            uint8_t* q = &bits[static_cast<size_t>(y) * stride + x * 3];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width;
    info.bmiHeader.biHeight = -picture.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    SetDIBitsToDevice(dc, 0, top, picture.Width, picture.Height, 0, 0, 0, picture.Height, bits.data(), &info,
                      DIB_RGB_COLORS);
}

}  // namespace

TPreviewWindow::TPreviewWindow(TPreviewImages& images) : FImages(images)
{
    RegisterPreviewClass(WindowProc);
}

TPreviewWindow::~TPreviewWindow()
{
    Close();
    if (FFont)
        DeleteObject(FFont);
}

void TPreviewWindow::Open(HWND parent, int x, int y)
{
    if (FHandle)
        return;
    SIZE size = OuterSize(ClientWidth, ClientHeight(FLayout));
    FHandle = CreateWindowExA(0, PreviewClass, "Material", PreviewStyle, x, y, size.cx, size.cy, parent, nullptr,
                              GetModuleHandleA(nullptr), this);
    RenderPass(TRenderPass::Final);
}

void TPreviewWindow::Close()
{
    if (FHandle)
        DestroyWindow(FHandle);
}

void TPreviewWindow::SetLayout(TPreviewLayout layout)
{
    FLayout = layout;
    UpdateSize();
}

void TPreviewWindow::UpdateSize()
{
    if (!FHandle)
        return;
    SIZE size = OuterSize(ClientWidth, ClientHeight(FLayout));
    SetWindowPos(FHandle, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(FHandle, nullptr, FALSE);
}

void TPreviewWindow::MaterialChanged()
{
    if (!FHandle)
        return;
    RenderPass(TRenderPass::Coarse);
    SetTimer(FHandle, FinalPassTimer, FinalPassDelay, nullptr);
}

void TPreviewWindow::RenderPass(TRenderPass pass)
{
    HsimMaterial material;
    tsxMATERIAL active = hsim_GetActive();
    if (active != 0 && hsim_ReadMaterial(active, &material))
        FPicture = TPreviewRenderer(FImages).Render(material, ClientWidth, PictureHeight, pass);
    else
        FPicture = TPreviewRenderer::RenderEmpty(ClientWidth, PictureHeight);
    if (FHandle)
        RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TPreviewWindow::Paint(HDC dc)
{
    const int strip = StripHeight(FLayout);
    RECT r = {0, 0, ClientWidth, strip};
    HBRUSH brush = CreateSolidBrush(RGB(40, 44, 58));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    if (FLayout == TPreviewLayout::Titled) {
        if (!FFont)
            FFont = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, 0, "Arial");
        HGDIOBJ old = SelectObject(dc, FFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(210, 214, 230));
        r.left = 3;
        DrawTextA(dc, "Material", -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    }
    DrawPicture(dc, FPicture, strip);
}

LRESULT CALLBACK TPreviewWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TPreviewWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->FHandle = hwnd;
    }
    auto* self = reinterpret_cast<TPreviewWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->FHandle = nullptr;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT TPreviewWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(FHandle, &ps);
        Paint(dc);
        EndPaint(FHandle, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_TIMER:
        if (wParam == FinalPassTimer) {
            KillTimer(FHandle, FinalPassTimer);
            RenderPass(TRenderPass::Final);
        }
        return 0;
    default:
        return DefWindowProcA(FHandle, message, wParam, lParam);
    }
}
