#pragma once
// The desktop's taskbar, hidden while the program runs. Desktops without a
// taskbar window the program can address do nothing.

namespace gvl::gui {

class Taskbar {
public:
    virtual ~Taskbar() = default;
    virtual void hide() = 0;
    virtual void show() = 0;
};

class SystemTaskbar : public Taskbar {
public:
    void hide() override {}
    void show() override {}
};

}  // namespace gvl::gui
