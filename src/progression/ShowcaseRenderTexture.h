#pragma once

// The off-screen image a preview stage's camera draws into: RGBA at 8 bits a channel with a 16-bit
// depth buffer. The renderer allocates the pixels when it draws the stage; headless runs never do.
class ShowcaseRenderTexture {
  public:
    int width = 0;
    int height = 0;
    int colorBitsPerChannel = 8;
    int depthBits = 16;
};
