#pragma once
#include "engine/core/app.h"
#include "platform/online_services.h"

// Inside the development editor (the "editor" platform of a debug build) the start-up chain skips
// sign-in and the ban and version reads. Release builds never count as the editor.
inline bool InDevelopmentEditor(eng::App& app) {
    if constexpr (!plat::kDebugBuild) return false;
    const plat::OnlineServices* s = app.findService<plat::OnlineServices>();
    return s && s->platform == plat::PlatformKind::Editor;
}
