#pragma once
// The display board: the spectators' window. It holds no match state; the control
// panel writes its figures and texts, and switches its background photograph.

#include <functional>
#include <future>

#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

// The board's pictures decoded, and its photograph scaled to the board's first size: workers
// make them while the toolkit sets up and the windows map. The board takes the small ones when it is
// made and the photograph at its first paint, so that its first frame is whole.
struct BoardEmblems {
    raster::Image flag, emblem, logo, portraitLeft, portraitRight;
};
struct BoardPictures {
    std::future<raster::Image> photograph;
    std::future<BoardEmblems> emblems;
};
BoardPictures decodeBoardPictures();

class Tscorboard : public toolkit::Form {
public:
    explicit Tscorboard(BoardPictures pictures = decodeBoardPictures());

    // What a click on bare board does: bring the control panel back.
    void setShowPanel(std::function<void()> showPanel) { showPanel_ = std::move(showPanel); }

    // In declaration order; creation order, which governs painting and clicks, is in the constructor.
    toolkit::Label* Label1;    // home score
    toolkit::Label* Label2;    // visitor score
    toolkit::Label* Label4;    // 30-second shot clock
    toolkit::Label* Label5;    // 20-second shot clock
    toolkit::Label* Label7;    // a web address
    toolkit::Label* Label8;    // home team's name
    toolkit::Label* Label9;    // visitor team's name
    toolkit::Label* Label10;   // venue title
    toolkit::Label* Label11;   // period number
    toolkit::Label* Label12;   // "Period"
    toolkit::Label* Label3;    // "Shot Clock"
    toolkit::Label* Label13;   // minute clock
    toolkit::Picture* Image4;  // flag
    toolkit::Label* Label14;   // a web address
    toolkit::Picture* Image2;  // background photograph
    toolkit::Label* Label6;    // game clock
    toolkit::Label* Label15;   // the maker's line
    toolkit::Picture* Image5;  // emblem
    toolkit::Picture* Image1;  // logo
    toolkit::Picture* Image3;  // left portrait
    toolkit::Picture* Image6;  // right portrait

private:
    void FormClick();
    void Image2Click();

    std::function<void()> showPanel_;
};
