/*
 * Each frame it polls two keys and, on the frame one goes down, has that navigation stack dump
 * itself.
 */
#include "dev/UINavigationDebug.h"

#include "ui/PageNavigation.h"
#include "ui/PopupNavigation.h"

namespace Kesto::UINavigation::Internal {

void UINavigationDebug::Update() {
    if (Input::GetKeyDown(printPageKey)) PageNavigation::DumpHistory();
    if (Input::GetKeyDown(printPopupKey)) PopupNavigation::DumpOperations();
}

}  // namespace Kesto::UINavigation::Internal
