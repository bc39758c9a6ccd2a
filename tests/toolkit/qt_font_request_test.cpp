/*
 * Checks that qt::makeFont maps font requests to families installed on the test machine. The
 * stretch and pixel size are adjusted for some faces, and the requested weight is always kept. A
 * face nobody knows must still give a family that writes the requested script.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QList>

#include "toolkit/qt/font.h"

namespace toolkit {
namespace {

TEST(MakeFont, MissingDesignedFacesResolveToTheirStandIns) {
    const struct {
        FontRequest request;
        const char* family;
        int stretch;
        int pixelSize;
    } cases[] = {
        {{"DS-Digital", 200, 400, Charset::Ansi}, "DSEG7 Classic", 73, 160},  // its digits fill its whole height
        {{"B Titr", 29, 700, Charset::Arabic}, "Titr", QFont::Unstretched, 29},
        {{"Consolas", 40, 700, Charset::Ansi}, "DejaVu Sans Mono", 91, 40},
        {{"Tahoma", 27, 400, Charset::Ansi}, "DejaVu Sans", QFont::Unstretched, 27},
    };
    for (const auto& c : cases) {
        // If the named face were installed, Qt would resolve to it and the substitution would go
        // untested.
        ASSERT_FALSE(QFontDatabase::hasFamily(QString::fromStdString(c.request.face))) << "designed face installed";
        const QFont font = qt::makeFont(c.request, 1.0);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.family) << c.request.face;
        EXPECT_EQ(font.stretch(), c.stretch) << c.request.face;
        EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.request.face;
        EXPECT_EQ(font.weight(), c.request.weight);
    }
}

TEST(MakeFont, AnUnknownFaceFallsBackToOneWithTheRequestedScript) {
    const QFont font = qt::makeFont({"No Such Face", 20, 700, Charset::Arabic}, 1.0);
    const QString family = QFontInfo(font).family();
    // Only the writing system is checked, since any installed Arabic family may be chosen.
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic)) << family.toStdString();
}

}  // namespace
}  // namespace toolkit
