// The error box: Windows' own message box, with the stop icon and one "OK".
#include <windows.h>

#include "toolkit/application_title.h"
#include "toolkit/message_box.h"
#include "toolkit/win32/modal_box.h"
#include "toolkit/win32/wide.h"

namespace toolkit {

void showErrorBox(StringView text) {
    const win32::ModalScope modal;
    MessageBoxW(modal.owner(), win32::wide(shownBoxText(text, win32::BoxMeasure())), win32::wide(applicationTitle()),
                MB_OK | MB_ICONSTOP | MB_APPLMODAL);
}

}  // namespace toolkit
