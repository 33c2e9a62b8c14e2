// Printing a page of the open picture through the desktop's print dialog.
#pragma once

#include "picture/bitmap.h"

namespace tintbox {

// Asks the print dialog (through the dialog provider) and prints APage, the
// page of picture number ANumber: fitted to the printable page within a
// margin, centred, each picture pixel a sharp block of the printer's pixels,
// "Tintbox" and the number small at the foot. Nothing is printed when the
// dialog is cancelled: false then.
//   EFOpenError when the file chosen to print to cannot be written
//   EOSError when the printer fails
bool PrintPage(const TBitmap& APage, int ANumber);

}  // namespace tintbox
