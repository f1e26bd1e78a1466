#pragma once
// The pause panel's looks: a dimmed screen with the word and two buttons, over everything else.
#include "platform/Engine.h"

namespace platform {
class Button;
}

class UIPause;

class PauseLook {
  public:
    static UIPause* Create();
};
