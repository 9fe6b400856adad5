/*
 * Draws the screens of a disc's menu into one PNG, without showing a window to the user.
 * DrawProofSheet makes a SheetMenu, and SheetRows paints each wanted state of its screens into a
 * labelled tile at once, because the next state changes the same screen. With one language or none
 * given, each screen gets a row that also shows its buttons pointed at; with several, each
 * language gets a row of resting screens. Save lays the tiles out on one large Canvas and hands it
 * to the Windows Imaging Component, so COM must be initialised on the calling thread.
 */
#include "preview/ProofSheet.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/Messages.h"
#include "preview/LaunchPreview.h"
#include "preview/PreviewSession.h"
#include "screens/Menu.h"
#include "services/UserLanguages.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace kestrix::preview {
namespace {

namespace key = catalog::key;

// A tile takes 608 by 486 pixels with its gaps: 600 + 2 * 4 wide, 450 + 28 + 2 * 4 high. Eight
// columns make the sheet 4864 wide, whatever the rows hold.
constexpr int kPanelWidth = 600, kPanelHeight = 450, kBand = 28, kGap = 4, kColumns = 8;
constexpr int kTileWidth = kPanelWidth + 2 * kGap, kTileHeight = kPanelHeight + kBand + 2 * kGap;
constexpr COLORREF kSheetColour = RGB(0xc8, 0xc8, 0xc8);

// A 24-bit top-down bitmap selected into a memory DC of its own.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), dc_(::CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        // The negative height puts the top row first in memory, the order in which SavePng passes
        // the rows on.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // When this throws, the destructor does not run, but the scoped members still free
        // whichever of the two was made.
        if (!bitmap_ || !dc_) throw std::runtime_error("no memory for a picture of " + std::to_string(width) + " x " +
                                                       std::to_string(height) + " pixels");
        bits_ = static_cast<BYTE*>(bits);
        old_ = ::SelectObject(dc_.Get(), bitmap_.Get());
    }
    // GDI does not delete a bitmap that is selected into a DC, so the first one goes back before
    // the members free theirs.
    ~Canvas() { ::SelectObject(dc_.Get(), old_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows of such a bitmap are padded to a multiple of four bytes: a width of 5 takes 15 bytes,
    // rounded up to 16.
    int Stride() const { return (width_ * 3 + 3) & ~3; }
    // GDI may still hold drawing calls back in a batch; the flush makes sure they have reached the
    // memory before it is read directly.
    BYTE* Bits() const {
        ::GdiFlush();
        return bits_;
    }
    void Fill(const RECT& r, COLORREF colour) const {
        const winapi::UniqueBrush brush(::CreateSolidBrush(colour));
        ::FillRect(dc_.Get(), &r, brush.Get());
    }

private:
    int width_, height_;
    winapi::UniqueMemoryDc dc_;
    winapi::UniqueBitmap bitmap_;
    BYTE* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

struct Panel {
    std::unique_ptr<Canvas> picture;  // the tile without its gap
};

class SheetRows {
public:
    // The screen as it is now, labelled, as the next panel of the row.
    void Add(const ui::Form& form, const std::string& label, const std::string& error = {}) {
        // The design size of 800 by 600, scaled as the form is. It has the same 4:3 shape as the
        // panel, so shrinking does not distort it.
        const int width = form.Scale(800), height = form.Scale(600);
        Canvas screen(width, height);
        form.PaintTo(screen.Dc(), RECT{0, 0, width, height});
        // Drawn at the screen's full size, before the shrinking, so the box is reduced together
        // with its screen.
        if (!error.empty()) DrawErrorBox(screen, error);
        auto tile = std::make_unique<Canvas>(kPanelWidth, kPanelHeight + kBand);
        // White also fills the label band below the picture. HALFTONE averages pixels while
        // shrinking, which keeps small text readable, and Windows requires the brush origin to be
        // set after choosing that mode.
        tile->Fill(RECT{0, 0, kPanelWidth, kPanelHeight + kBand}, RGB(255, 255, 255));
        ::SetStretchBltMode(tile->Dc(), HALFTONE);
        ::SetBrushOrgEx(tile->Dc(), 0, 0, nullptr);
        ::StretchBlt(tile->Dc(), 0, 0, kPanelWidth, kPanelHeight, screen.Dc(), 0, 0, width, height, SRCCOPY);
        DrawLabel(*tile, label);
        row_.push_back(Panel{std::move(tile)});
    }
    void EndRow() {
        rows_.push_back(std::move(row_));
        // A moved-from vector has no guaranteed content; clearing it makes sure the next row
        // starts empty.
        row_.clear();
    }
    void Save(const std::string& out) const;

private:
    static void DrawLabel(const Canvas& tile, const std::string& label) {
        LOGFONTW font{};
        // A negative height asks for 16 pixels of character height, without the font's internal
        // leading.
        font.lfHeight = -16;
        font.lfWeight = FW_BOLD;
        font.lfQuality = ANTIALIASED_QUALITY;
        wcscpy(font.lfFaceName, L"Arial");
        const winapi::UniqueFont handle(::CreateFontIndirectW(&font));
        const HGDIOBJ old = ::SelectObject(tile.Dc(), handle.Get());
        ::SetBkMode(tile.Dc(), TRANSPARENT);
        ::SetTextColor(tile.Dc(), RGB(0, 0, 0));
        // The text sits at the bottom of its band, 5 pixels above the tile's edge. A label that is
        // too long ends in an ellipsis, and an ampersand is drawn as it is.
        RECT band{0, kPanelHeight, kPanelWidth, kPanelHeight + kBand - 5};
        const std::wstring text = winapi::Wide(label);
        ::DrawTextW(tile.Dc(), text.c_str(), static_cast<int>(text.size()), &band,
                    DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::SelectObject(tile.Dc(), old);
    }
    // What the menu's error box would say, drawn over the screen's middle.
    static void DrawErrorBox(const Canvas& screen, const std::string& error) {
        // On a screen of 800 by 600 the box runs from 100, 225 to 700, 375, and its text starts 12
        // pixels inside.
        RECT box{screen.Width() / 8, screen.Height() * 3 / 8, screen.Width() * 7 / 8, screen.Height() * 5 / 8};
        screen.Fill(box, ::GetSysColor(COLOR_BTNFACE));
        ::FrameRect(screen.Dc(), &box, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::InflateRect(&box, -12, -12);
        const HGDIOBJ old = ::SelectObject(screen.Dc(), ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(screen.Dc(), TRANSPARENT);
        const std::wstring text = winapi::Wide(error);
        ::DrawTextW(screen.Dc(), text.c_str(), static_cast<int>(text.size()), &box, DT_WORDBREAK | DT_NOPREFIX);
        ::SelectObject(screen.Dc(), old);
    }

    std::vector<Panel> row_;
    std::vector<std::vector<Panel>> rows_;
};

template <typename T>
struct ComRelease {
    void operator()(T* p) const {
        if (p) p->Release();
    }
};
// Each raw pointer below is wrapped only after its Check has passed; a failed call hands out no
// object, so a throw between the two leaks nothing.
template <typename T>
using Com = std::unique_ptr<T, ComRelease<T>>;

// The result is printed as a signed decimal number: access denied, 0x80070005, reads -2147024891.
void Check(HRESULT result, const std::string& out) {
    if (FAILED(result)) throw std::runtime_error("cannot write " + out + " (error " + std::to_string(result) + ")");
}

// The system's imaging component writes the PNG.
void SavePng(const Canvas& sheet, const std::string& out) {
    // The component needs this order: stream, encoder and frame are each initialised before use,
    // then come size and pixel format, then the pixels. The holders release in reverse, the frame
    // first and the factory last.
    IWICImagingFactory* rawFactory = nullptr;
    Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                             reinterpret_cast<void**>(&rawFactory)),
          out);
    const Com<IWICImagingFactory> factory(rawFactory);
    IWICStream* rawStream = nullptr;
    Check(factory->CreateStream(&rawStream), out);
    const Com<IWICStream> stream(rawStream);
    Check(stream->InitializeFromFilename(winapi::Wide(out).c_str(), GENERIC_WRITE), out);
    IWICBitmapEncoder* rawEncoder = nullptr;
    Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &rawEncoder), out);
    const Com<IWICBitmapEncoder> encoder(rawEncoder);
    Check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), out);
    IWICBitmapFrameEncode* rawFrame = nullptr;
    Check(encoder->CreateNewFrame(&rawFrame, nullptr), out);
    const Com<IWICBitmapFrameEncode> frame(rawFrame);
    Check(frame->Initialize(nullptr), out);
    Check(frame->SetSize(static_cast<UINT>(sheet.Width()), static_cast<UINT>(sheet.Height())), out);
    // SetPixelFormat may replace the format with the nearest one the encoder supports. The pixels
    // are passed on unconverted, as 24-bit blue, green, red, so any other answer has to stop the
    // writing.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    Check(frame->SetPixelFormat(&format), out);
    if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) throw std::runtime_error("cannot write " + out);
    Check(frame->WritePixels(static_cast<UINT>(sheet.Height()), static_cast<UINT>(sheet.Stride()),
                             static_cast<UINT>(sheet.Stride() * sheet.Height()), sheet.Bits()),
          out);
    // The frame is committed before the encoder; the file is complete only after both.
    Check(frame->Commit(), out);
    Check(encoder->Commit(), out);
}

void SheetRows::Save(const std::string& out) const {
    const int rows = static_cast<int>(rows_.size());
    // With no rows the sheet is still one tile high, since a bitmap cannot have a height of zero.
    Canvas sheet(kColumns * kTileWidth, std::max(1, rows) * kTileHeight);
    sheet.Fill(RECT{0, 0, sheet.Width(), sheet.Height()}, kSheetColour);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(rows_[r].size()) && c < kColumns; ++c) {
            // Offset by one gap from its cell's corner: row 1, column 2 lands at 1220, 490.
            // Neighbours are thus 8 pixels apart, the outer edge 4. Panels after a row's eighth
            // are not drawn.
            const Canvas& tile = *rows_[r][c].picture;
            ::BitBlt(sheet.Dc(), c * kTileWidth + kGap, r * kTileHeight + kGap, tile.Width(), tile.Height(),
                     tile.Dc(), 0, 0, SRCCOPY);
        }
    SavePng(sheet, out);
}

// A panel's name of a button: its row's title without "the" and "button"
// ("Install"), a trial slot's number and caption.
std::string ButtonLabel(const Screen& screen, const ui::Control& button) {
    const design::Control& row = design::ControlNamed(screen.Description(), button.Name());
    // A slot of 0 means the row is not a trial slot, and its title is used instead.
    if (row.slot) {
        const auto* text = dynamic_cast<const ui::PictureButton*>(&button);
        std::string caption = text ? text->Caption() : button.Name();
        // The label is drawn on a single line, so a caption of two lines is joined with a space.
        std::replace(caption.begin(), caption.end(), '\n', ' ');
        return "trial " + std::to_string(row.slot) + " (" + caption + ")";
    }
    // Only a view into the row's title: trimming it changes nothing there, and the result is
    // returned as a copy.
    std::string_view title = row.title;
    if (title.starts_with("the ")) title.remove_prefix(4);
    if (title.ends_with(" button")) title.remove_suffix(7);
    return std::string(title);
}

// The screen's visible buttons top to bottom, as a pointer visits them.
std::vector<ui::PictureButton*> VisibleButtons(const Screen& screen) {
    std::vector<ui::PictureButton*> buttons;
    for (ui::Control* control : screen.Controls())
        if (auto* button = dynamic_cast<ui::PictureButton*>(control); button && button->Visible())
            buttons.push_back(button);
    // Stable, so buttons at the same height keep the order in which the screen lists them.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const ui::Control* a, const ui::Control* b) { return a->Top() < b->Top(); });
    return buttons;
}

// One screen's row: at rest, then each button pointed at and left again.
// The error box speaks the disc's [Messages], as the menu's does.
void ScreenRow(SheetRows& sheet, const Screen& screen, const std::string& name, const messages::Patterns& patterns) {
    sheet.Add(screen, name + " at rest");
    for (ui::PictureButton* button : VisibleButtons(screen)) {
        std::string error;
        try {
            // Called directly, with no real pointer involved. A throw is what the menu would show
            // as an error box; it is kept as text and drawn into this panel, and the row goes on.
            button->MouseEnter();
        } catch (const std::exception& failure) {
            error = messages::WithFullStop(messages::ErrorText(failure, patterns));
        }
        sheet.Add(screen, name + ": " + ButtonLabel(screen, *button) + " pointed at" + (error.empty() ? "" : " - error box"),
                  error);
        try {
            // Follows the painting and puts the screen back to rest, so the next button does not
            // start from this one's state.
            button->MouseLeave();
        } catch (const std::exception&) {
            // The resting picture's own fault shows in the panel at rest already.
        }
    }
    sheet.EndRow();
}

// Lets the screens be made and handled for drawing without starting a program: both calls return
// at once.
class NoLaunches final : public Launcher {
public:
    void Open(HWND, const LaunchRequest&) override {}
    void StartAndWait(const LaunchRequest&, const MessagePump&) override {}
};

// A menu of the disc for one language, every screen made and drawn at 96 dpi as
// first shown.
class SheetMenu {
public:
    // The members' order matters: menu_ is made from state_, launches_ and notInstalled_, so it is
    // declared after them and destroyed before them. The comma expression sets the reading order
    // before the first screen exists.
    SheetMenu(const std::string& folder, const std::string& tag)
        : state_(LoadDiscState(folder, tag.empty() ? PreferredUiLanguages() : std::vector<std::string>{tag})),
          menu_((UseReadingOrder(state_), MakeMenu(*state_.settings, MachineAccess{launches_, notInstalled_}))) {
        // A fixed 96 dpi, set before the rehearsal lays anything out, keeps the sheet the same on
        // each monitor.
        for (Screen* screen : menu_->Screens()) screen->SetDpi(96);
        // Not caught here, unlike at the session's start: a fault of the first showing ends the
        // whole sheet.
        RehearseFirstShowing(*menu_);
        languageName_ = (tag.empty() ? std::string("Windows' own choice") : tag) + " (" +
                        (state_.languageFile.empty() ? std::string("Kestrix.ini") : state_.languageFile) + ")";
    }
    Menu& Screens() { return *menu_; }
    messages::Patterns MessagePatterns() const { return state_.settings->MessagePatterns(); }
    bool ServiceShown() const { return state_.settings->GetMiscText(key::SupportBtnEnable) != "0"; }
    const std::string& LanguageName() const { return languageName_; }

private:
    NoLaunches launches_;
    // Never set, so it reports an empty path and the menu is drawn as not installed.
    PreviewInstallPath notInstalled_;
    DiscState state_;
    std::unique_ptr<Menu> menu_;
    std::string languageName_;
};

}  // namespace

void DrawProofSheet(const std::string& folder, const std::vector<std::string>& languages, const std::string& out) {
    SheetRows sheet;
    if (languages.size() <= 1) {
        // An empty tag stands for Windows' own choice of language.
        SheetMenu menu(folder, languages.empty() ? std::string() : languages.front());
        const messages::Patterns patterns = menu.MessagePatterns();
        ScreenRow(sheet, menu.Screens().Main(), "Main screen", patterns);
        if (menu.ServiceShown()) ScreenRow(sheet, menu.Screens().Service(), "Service and support", patterns);
        ScreenRow(sheet, menu.Screens().Trial(), "Trial programs", patterns);
    } else {
        for (const std::string& tag : languages) {
            // One menu at a time: the constructor sets the application's reading order for its
            // language, so this row must be drawn before the next menu is made.
            SheetMenu menu(folder, tag);
            const std::string name = menu.LanguageName();
            sheet.Add(menu.Screens().Main(), name + ": main screen at rest");
            if (menu.ServiceShown()) sheet.Add(menu.Screens().Service(), name + ": service and support at rest");
            sheet.Add(menu.Screens().Trial(), name + ": trial programs at rest");
            sheet.EndRow();
        }
    }
    // The file is opened only now, with all panels drawn, so an error before this leaves an
    // existing file as it was.
    sheet.Save(out);
}

}  // namespace kestrix::preview
