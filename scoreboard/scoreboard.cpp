/*
 * Builds the spectators' board window. decodeBoardPictures starts two workers: one decodes the
 * background JPEG and scales it to the 1276 by 738 design size, and the other decodes five PNG
 * pictures. The constructor sets up the window and creates the background picture, then the labels
 * and pictures at fixed positions. It hands the photograph's future to Image2 unresolved and waits
 * for the emblems only after most labels exist. A click on the form or on the background calls the
 * show-panel callback when one is set.
 */
#include "scoreboard/scoreboard.h"

#include "assets/assets.h"
#include "raster/ico_decoder.h"
#include "raster/png_decoder.h"
#include "scoreboard/style.h"

namespace {

using toolkit::Alignment;
using toolkit::Charset;
using toolkit::FontRequest;
using toolkit::LabelStyle;
using namespace style;

// White text straight on the photograph. The title and the two captions are transparent
// because the desktop's visual styles are always on here.
LabelStyle onPhoto(FontRequest font, Alignment alignment, bool autoSize) {
    return {std::move(font), white, std::nullopt, alignment, autoSize};
}

// Black text on a white box, centred; autoSize is left to LabelStyle's default.
LabelStyle teamName() { return {titr(29), black, white, Alignment::Centre}; }

// Inside a worker, a DecodeError thrown here is stored in the future and thrown again by that
// future's get().
raster::Image png(std::span<const std::uint8_t> bytes) { return raster::decodePng(bytes); }

constexpr raster::FitSwitches stretch{.stretch = true};
constexpr raster::FitSwitches proportional{.proportional = true};

constexpr raster::Rect designArea{0, 0, 1276, 738};

}  // namespace

BoardPictures decodeBoardPictures() {
    // std::launch::async starts each task on its own thread at once instead of deferring it to
    // get(), so decoding overlaps the window's setup.
    return {std::async(std::launch::async,
                       [] {
                           const raster::JpegPicture photograph(assets::boardBackground());
                           return toolkit::Picture::scaled(photograph, designArea.width, designArea.height);
                       }),
            std::async(std::launch::async, [] {
                // A braced list evaluates its elements left to right, so the five decodes run one
                // after another on this worker, in the order of BoardEmblems's fields.
                return BoardEmblems{png(assets::flagPicture()), png(assets::emblemPicture()),
                                    png(assets::logoPicture()), png(assets::portraitLeft()),
                                    png(assets::portraitRight())};
            })};
}

// The default argument calls decodeBoardPictures before this body runs, so the workers are already
// going while the window is set up.
Tscorboard::Tscorboard(BoardPictures pictures) {
    setCaption(u"صفحه نمایش امتیازات واترپلو Zendar");
    setIcon(raster::decodeIco(assets::appIcon()));
    setColour(darkGrey);
    setClientSize(designArea.width, designArea.height);
    setOnClick([this] { FormClick(); });

    // Created first of the children, and creation order governs painting and clicks. It gets its
    // own JpegPicture of the same asset; the worker's future is then passed on through
    // adoptScaled.
    Image2 = add<toolkit::Picture>(designArea, raster::JpegPicture(assets::boardBackground()), stretch);
    Image2->setAlignClient(true);
    Image2->adoptScaled(std::move(pictures.photograph));
    Image2->setOnClick([this] { Image2Click(); });
    Label10 = add<toolkit::Label>(raster::Rect{2, 8, 1274, 113}, onPhoto(titr(32), Alignment::Centre, false),
                                  u"Tamsor");
    Label1 = add<toolkit::Label>(raster::Rect{48, 127, 248, 169}, figure(173, regular, amber, Alignment::Centre), u"0");
    Label2 = add<toolkit::Label>(raster::Rect{990, 127, 249, 169}, figure(173, bold, amber, Alignment::Centre), u"0");
    Label4 = add<toolkit::Label>(raster::Rect{420, 258, 130, 132}, figure(133, regular, red, Alignment::Left), u"30");
    Label5 = add<toolkit::Label>(raster::Rect{588, 258, 136, 132}, figure(133, bold, lime, Alignment::Left), u"20");
    Label7 = add<toolkit::Label>(raster::Rect{494, 396, 330, 47},
                                 onPhoto({"Consolas", 40, bold, Charset::Ansi}, Alignment::Left, true),
                                 u"www.example.org");
    Label8 = add<toolkit::Label>(raster::Rect{8, 62, 329, 59}, teamName(), u"Home Team");
    Label9 = add<toolkit::Label>(raster::Rect{965, 62, 303, 59}, teamName(), u"Visitor Team");
    Label11 = add<toolkit::Label>(raster::Rect{842, 258, 108, 132}, figure(133, bold, lime, Alignment::Centre), u"1");
    Label12 = add<toolkit::Label>(raster::Rect{858, 231, 78, 33}, onPhoto(titr(19), Alignment::Centre, true),
                                  u"Period");
    Label3 = add<toolkit::Label>(raster::Rect{494, 231, 123, 33}, onPhoto(titr(19), Alignment::Centre, true),
                                 u"Shot Clock");
    Label13 = add<toolkit::Label>(raster::Rect{430, 135, 422, 90}, figure(93, regular, amber, Alignment::Centre),
                                  u"01:00");
    // Blocks until the emblem worker finishes, and rethrows its DecodeError if it threw one. A
    // future yields its value only once, so this is the only get() on it.
    BoardEmblems emblems = pictures.emblems.get();
    Image4 = add<toolkit::Picture>(raster::Rect{588, 72, 99, 57}, std::move(emblems.flag), proportional);
    Label14 = add<toolkit::Label>(raster::Rect{568, 660, 201, 33},
                                  onPhoto({"Tahoma", 27, regular, Charset::Ansi}, Alignment::Left, true),
                                  u"polo.example.org");
    Label6 = add<toolkit::Label>(raster::Rect{402, 441, 505, 209}, gameClock(200), u"08:00");
    Label15 = add<toolkit::Label>(raster::Rect{362, 683, 588, 47}, onPhoto(titr(27), Alignment::Left, true),
                                  u"Zendar   021-555-0199");
    Image5 = add<toolkit::Picture>(raster::Rect{1018, 449, 197, 209}, std::move(emblems.emblem), proportional);
    Image1 = add<toolkit::Picture>(raster::Rect{55, 467, 241, 181}, std::move(emblems.logo), proportional);
    Image3 = add<toolkit::Picture>(raster::Rect{475, 67, 59, 67}, std::move(emblems.portraitLeft), stretch);
    Image6 = add<toolkit::Picture>(raster::Rect{749, 67, 59, 67}, std::move(emblems.portraitRight), stretch);
}

void Tscorboard::FormClick() {
    // showPanel_ stays empty until setShowPanel is called, and calling an empty std::function
    // would throw bad_function_call.
    if (showPanel_) showPanel_();
}

// Does the same as FormClick, so a click on the background photograph also brings the panel back.
void Tscorboard::Image2Click() {
    if (showPanel_) showPanel_();
}
