#pragma once

// How the skin list presents an unlock condition.
enum class UnlockDisplayType { None = 0, Record = 1, Progress = 2 };
