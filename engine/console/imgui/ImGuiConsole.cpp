/*
 * Shows the debug console as an ImGui window over an OpenGL scene and decides which SDL events
 * belong to it. HandleEvent feeds input to ImGui between frames and returns whether the console
 * took the event; Draw then runs one whole ImGui frame. Drawing records the window's rectangle,
 * which later pointer events are tested against. Edits and presses go by path through Run to
 * DebugConsole, and a failure comes back as the error line at the bottom. The console has its own
 * ImGui context, made current before ImGui is used, and creation, drawing and destruction also
 * need the OpenGL context to be current.
 */
#include "engine/console/imgui/ImGuiConsole.h"

#include "engine/console/DebugConsole.h"
#include "engine/debug/Log.h"
#include "engine/window/DesktopWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <map>

namespace varno::engine {

// Text being typed into a field, kept between frames while the field has the focus.
struct ImGuiConsole::Edits {
    // Keyed by option path. A buffer holds at most 255 bytes of text plus the terminating null.
    std::map<std::string, std::array<char, 256>> buffers;
    std::string active;  // the path of the field being edited
};

namespace {

bool IsToggleKey(const SDL_Event& event) {
    // Repeats are ignored so that holding the key down toggles the window once instead of making
    // it flicker.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    return event.key.keysym.sym == SDLK_BACKQUOTE || event.key.keysym.sym == SDLK_F1;
}

bool IsPointerEvent(Uint32 type) {
    switch (type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

bool IsKeyboardEvent(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_TEXTEDITING;
}

// Read-only values may hold "\n\r" line breaks; ImGui wants plain "\n".
std::string Displayable(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace

std::unique_ptr<ImGuiConsole> ImGuiConsole::Create(DebugConsole& console, DesktopWindow& window, std::string& error) {
    IMGUI_CHECKVERSION();
    // Kept so that a failed start can put back whichever context was current before; on success
    // the new one stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the program
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // Binds to the OpenGL context current on this thread, so the caller must have made it current
    // before Create.
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), SDL_GL_GetCurrentContext())) {
        error = "the ImGui SDL backend did not start";
    } else if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        // Destroying the ImGui context does not shut its backends down, so the one that did start
        // is stopped here first.
        ImGui_ImplSDL2_Shutdown();
        error = "the ImGui OpenGL backend did not start";
    } else {
        return std::unique_ptr<ImGuiConsole>(new ImGuiConsole(console, window, context));
    }
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    return nullptr;
}

ImGuiConsole::ImGuiConsole(DebugConsole& console, DesktopWindow& window, ImGuiContext* context)
    : m_console(console), m_window(window), m_context(context), m_edits(std::make_unique<Edits>()) {}

ImGuiConsole::~ImGuiConsole() {
    // The backends find their state through the current ImGui context, so it has to be selected
    // before they shut down, and destroyed only after them.
    ImGui::SetCurrentContext(m_context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(m_context);
}

void ImGuiConsole::SetVisible(bool visible) {
    // Fields are drawn from the values the console keeps, so these are re-read when the window
    // goes from hidden to visible, not on repeated calls.
    if (visible && !m_visible) m_console.RefreshAll();
    m_visible = visible;
    if (!visible) {
        m_pointerTaken = false;
        // With zero width and height no point passes the test in IsOverConsole, so a reopened
        // window claims nothing by position until it has been drawn again.
        std::fill(std::begin(m_rect), std::end(m_rect), 0.0f);
    }
}

bool ImGuiConsole::Shows() const { return m_console.IsStarted() && m_visible; }

bool ImGuiConsole::IsOverConsole(const SDL_Event& event) const {
    float x = 0, y = 0;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            x = static_cast<float>(event.motion.x);
            y = static_cast<float>(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            x = static_cast<float>(event.button.x);
            y = static_cast<float>(event.button.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int w = 0, h = 0;
            SDL_GetWindowSize(m_window.sdlWindow(), &w, &h);
            // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide
            // becomes 400, the same units as the mouse and the recorded rectangle.
            x = event.tfinger.x * static_cast<float>(w);
            y = event.tfinger.y * static_cast<float>(h);
            break;
        }
        default:
            return false;  // the wheel: ImGui's verdict alone
    }
    // The right and bottom edges are exclusive: with x 8 and width 400, 407 is inside and 408 is
    // not.
    return x >= m_rect[0] && y >= m_rect[1] && x < m_rect[0] + m_rect[2] && y < m_rect[1] + m_rect[3];
}

bool ImGuiConsole::HandleEvent(const SDL_Event& event) {
    if (!m_console.IsStarted()) return false;
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    // While a field is being typed into, the toggle keys are text like any other.
    if (IsToggleKey(event) && !(m_visible && io.WantTextInput)) {
        Toggle();
        return true;
    }
    if (!m_visible) return false;
    // ImGui sees every event while the window is visible, even those reported as not taken, so its
    // own picture of keys and buttons stays complete.
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (IsPointerEvent(event.type)) {
        // ImGui's own verdict lags a frame behind the pointer; the event's position against
        // the console as drawn decides at once. A press taken keeps its moves and release.
        bool taken = m_pointerTaken || io.WantCaptureMouse || IsOverConsole(event);
        // The press decides who owns the drag: one that starts on the window keeps its moves even
        // after the pointer has left the rectangle.
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) m_pointerTaken = taken;
        // The verdict was computed above, so the release that ends a drag is still reported as
        // taken although the flag drops here.
        if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERUP) m_pointerTaken = false;
        return taken;
    }
    if (IsKeyboardEvent(event.type)) return io.WantCaptureKeyboard;
    return false;
}

// Exceptions are caught here because Run is called in the middle of drawing: one that escaped
// would skip the pending PopID and End calls and leave ImGui's stacks unbalanced. The message
// stays until a later command succeeds.
void ImGuiConsole::Run(const std::string& path, const std::string& value, bool press) {
    try {
        if (press) m_console.Press(path);
        else m_console.Set(path, value);
        m_lastError.clear();
    } catch (const std::exception& e) {
        m_lastError = e.what();
        Log::Error("Debug console: {}", m_lastError);
    }
}

void ImGuiConsole::Draw() {
    if (!Shows()) return;
    ImGui::SetCurrentContext(m_context);
    // Both backends go before ImGui::NewFrame, which relies on the display size, elapsed time and
    // input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawWindow();
    ImGui::Render();
    // Paints over what the bound framebuffer already holds, so the scene has to be drawn before
    // this.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiConsole::DrawWindow() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    // Applies only until the window has a size of its own, so later resizing by the user sticks. A
    // 1280x720 display starts with 1152x432.
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.9f, io.DisplaySize.y * 0.6f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.92f);
    bool open = true;
    const bool expanded = ImGui::Begin("Debug console", &open);
    const ImVec2 position = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // Recorded before the early return below, so pointer tests follow a collapsed window too.
    m_rect[0] = position.x;
    m_rect[1] = position.y;
    m_rect[2] = size.x;
    m_rect[3] = size.y;
    if (!expanded) {
        // ImGui requires End even when Begin returns false. Hiding comes after the rectangle was
        // stored, since SetVisible clears it.
        ImGui::End();
        if (!open) SetVisible(false);
        return;
    }
    // Sections returns a snapshot that lives for the whole loop, so a command run from inside it
    // can change the containers without upsetting the iteration.
    for (const ConsoleSection& section : m_console.Sections()) {
        const std::string title = section.category.empty() ? std::string("General") : section.category;
        ImGui::PushID(title.c_str());
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            for (const ConsoleField& field : section.fields) {
                const DebugOption& option = field.option;
                // Widgets are identified by path because labels are bare names, which can repeat.
                ImGui::PushID(field.path.c_str());
                switch (option.kind) {
                    case OptionKind::Button:
                        if (ImGui::Button(option.name.c_str())) Run(field.path, {}, true);
                        break;
                    case OptionKind::Bool: {
                        bool value = ParseOptionBool(field.shown).value_or(false);
                        // The checkbox flips only the local copy: a shown "true" that is clicked
                        // sends "false", and the next frame draws whatever the console then holds.
                        if (ImGui::Checkbox(option.name.c_str(), &value)) Run(field.path, FormatOptionBool(value), false);
                        break;
                    }
                    case OptionKind::ReadOnlyText:
                        ImGui::TextDisabled("%s", option.name.c_str());
                        ImGui::Indent();
                        ImGui::TextUnformatted(Displayable(field.shown).c_str());
                        ImGui::Unindent();
                        break;
                    case OptionKind::Int:
                    case OptionKind::Double:
                    case OptionKind::Text: {
                        auto& buffer = m_edits->buffers[field.path];
                        // A field that is not being edited is reloaded from the console each
                        // frame; the active one is left alone, or typing would be overwritten.
                        if (m_edits->active != field.path) {
                            std::size_t n = std::min(field.shown.size(), buffer.size() - 1);
                            std::copy_n(field.shown.begin(), n, buffer.begin());
                            buffer[n] = '\0';
                        }
                        ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue;
                        // The flags only filter single characters; "1-2" can still be typed and is
                        // refused by the parser when it is sent.
                        if (option.kind == OptionKind::Int) flags |= ImGuiInputTextFlags_CharsDecimal;
                        if (option.kind == OptionKind::Double) flags |= ImGuiInputTextFlags_CharsScientific;
                        bool entered = ImGui::InputText(option.name.c_str(), buffer.data(), buffer.size(), flags);
                        // Refers to the last widget submitted, so it must directly follow
                        // InputText. It makes leaving an edited field commit the text, as Enter
                        // does.
                        bool left = ImGui::IsItemDeactivatedAfterEdit();
                        if (ImGui::IsItemActive()) m_edits->active = field.path;
                        else if (m_edits->active == field.path) m_edits->active.clear();
                        // A single test for both signals sends the value once even when they
                        // arrive in the same frame.
                        if (entered || left) Run(field.path, buffer.data(), false);
                        break;
                    }
                }
                ImGui::PopID();
            }
        }
        ImGui::PopID();
    }
    // Passed as an argument, not as the format, so a percent sign in the message is printed as it
    // is.
    if (!m_lastError.empty()) ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.45f, 1.0f), "%s", m_lastError.c_str());
    ImGui::End();
    if (!open) SetVisible(false);
}

}  // namespace varno::engine
