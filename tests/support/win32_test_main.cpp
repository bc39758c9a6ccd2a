// The forms' tests as the program has them: an application object whose hidden window owns
// every form and box.
#include <gtest/gtest.h>

#include "toolkit/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const toolkit::Application application(argc, argv, {"marvolt", "1.0.0.0", ""});
    return RUN_ALL_TESTS();
}
