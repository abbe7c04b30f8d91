#pragma once
// The product's copyright line, shown in lblCopyright at the foot of every dialog.

namespace kiravel {

inline constexpr const char* kProductCopyright = "Copyright (C) 2004 Quorvane Project. All rights reserved.";

}  // namespace kiravel
