#pragma once
// The page history and the popup stack live for the whole process; every navigation test starts
// and ends with them empty, so one test's pages never show up in the next.
#include "platform/ui/UiFixture.h"
#include "ui/PageNavigation.h"
#include "ui/PopupNavigation.h"

class NavigationFixture : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Kesto::UINavigation::PageNavigation::Reset();
        Kesto::UINavigation::PopupNavigation::Reset();
    }
    void TearDown() override {
        Kesto::UINavigation::PageNavigation::Reset();
        Kesto::UINavigation::PopupNavigation::Reset();
        UiFixture::TearDown();
    }
};
