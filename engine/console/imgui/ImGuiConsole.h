#pragma once
// ImGuiConsole: the debug console drawn over the game in the desktop window with Dear ImGui -
// one collapsible section per category, checkboxes for switches, input fields for numbers and
// texts (applied on Enter or when the field loses focus), plain text for read-only values and
// buttons. The backquote key or F1 shows and hides it once the console is started.
//
// The program gives it every SDL event first (DesktopWindow::SetEventFilter): events it
// takes (its keys, and the pointer and keyboard while the console has them) do not reach
// the game, so a click on the console does not dip the stick. Draw comes after the engine's
// frame has been drawn and before Present.
//
//   auto overlay = ImGuiConsole::Create(engine.Get<DebugConsole>(), *window, error);
//   window->SetEventFilter([&](const SDL_Event& e) { return overlay->HandleEvent(e); });
//   ... engine.Tick(); overlay->Draw(); window->Present();
//
// One ImGuiConsole at a time per process (Dear ImGui's backends keep global state).
#include <memory>
#include <string>

struct ImGuiContext;
union SDL_Event;

namespace varno::engine {

class DebugConsole;
class DesktopWindow;

class ImGuiConsole {
public:
    // Needs the window's OpenGL context current; nullptr with the reason when ImGui cannot
    // start on it.
    static std::unique_ptr<ImGuiConsole> Create(DebugConsole& console, DesktopWindow& window, std::string& error);
    ~ImGuiConsole();
    ImGuiConsole(const ImGuiConsole&) = delete;
    ImGuiConsole& operator=(const ImGuiConsole&) = delete;

    // True when the console took the event and the game must not see it.
    bool HandleEvent(const SDL_Event& event);
    // Draws the console over the back buffer when it is started and shown.
    void Draw();

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible);
    void Toggle() { SetVisible(!m_visible); }
    // The last error an edit or a button raised (also logged), shown under the sections.
    const std::string& LastError() const { return m_lastError; }

private:
    struct Edits;
    ImGuiConsole(DebugConsole& console, DesktopWindow& window, ImGuiContext* context);
    void DrawWindow();
    void Run(const std::string& path, const std::string& value, bool press);
    bool Shows() const;
    // Whether a pointer event lies on the console as drawn last (window points).
    bool IsOverConsole(const SDL_Event& event) const;

    DebugConsole& m_console;
    DesktopWindow& m_window;
    ImGuiContext* m_context = nullptr;
    std::unique_ptr<Edits> m_edits;
    std::string m_lastError;
    bool m_visible = true;
    bool m_pointerTaken = false;  // a press began on the console: its moves and release follow
    float m_rect[4] = {0, 0, 0, 0};  // x, y, width, height of the console when last drawn
};

}  // namespace varno::engine
