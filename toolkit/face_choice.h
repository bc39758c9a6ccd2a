#pragma once
// Which installed face a font request is drawn in, and how it is sized: the designed face
// where it is installed, else its stand-in, else the face the system finds for the request.
// Each face of the toolkit only answers what its system has installed.

#include <string>

#include "toolkit/font_request.h"
#include "toolkit/stand_in_faces.h"

namespace toolkit {

// A face's measures at a pixel size of 100, what sizing a face found for the figures needs.
struct FigureMeasures {
    double ascent = 100;
    double widestDigit = 0;  // the widest of "0" to "9"
    double clockWidth = 0;   // "00:00"
};

// What the window system tells of its installed faces.
class InstalledFaces {
public:
    virtual bool has(const std::string& family) const = 0;
    // The face to ask for where neither the designed face nor a stand-in is installed: one
    // the system finds for the request's charset.
    virtual std::string fallback(const FontRequest& request) const = 0;
    // The measures of the face drawn for `family` asked for with the request's weight and charset.
    virtual FigureMeasures measure(const std::string& family, const FontRequest& request) const = 0;

protected:
    ~InstalledFaces() = default;
};

struct FaceChoice {
    std::string family;
    Sizing sizing;
};

// The choice for a request. Asking the system is dear and every label asks, at start-up and
// for every monitor ratio; the installed faces do not change while the program runs, so each
// face, weight and charset is asked about once.
const FaceChoice& chooseFace(const FontRequest& request, const InstalledFaces& system);
// The same, asked anew of `system` each time.
FaceChoice chooseFaceOnce(const FontRequest& request, const InstalledFaces& system);

}  // namespace toolkit
