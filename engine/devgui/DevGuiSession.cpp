#include "engine/devgui/DevGuiSession.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/devgui/DevGui.h"
#include "engine/devgui/DevGuiRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
std::weak_ptr<DevGuiSession> currentSession;
RenderSystem* currentOwner = nullptr;
}  // namespace

std::shared_ptr<DevGuiSession> DevGuiSession::current() {
    auto s = currentSession.lock();
    if (s && currentOwner == RenderSystem::current()) return s;
    return nullptr;
}

std::shared_ptr<DevGuiSession> DevGuiSession::obtain() {
    if (auto s = current()) return s;
    RenderSystem* rs = RenderSystem::current();
    if (!rs || !rs->device().isOpen()) return nullptr;
    std::shared_ptr<DevGuiSession> session(new DevGuiSession(*rs));
    currentSession = session;
    currentOwner = rs;
    // The overlay owns the session: it dies with the render system, before its renderer.
    rs->addOverlay([session](RenderDevice&) { session->draw(); });
    InputSystem::setCapture([] { return DevGui::wantsPointer(); }, [] { return DevGui::wantsKeyboard(); });
    if (Application* app = Application::current()) {
        std::weak_ptr<DevGuiSession> weak = session;
        app->addEventListener([weak](const SDL_Event& e) {
            if (auto s = weak.lock()) s->processEvent(e);
        });
    }
    return session;
}

DevGuiSession::DevGuiSession(RenderSystem& renderer) : renderer_(renderer) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Panel positions are not worth a file in the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    RenderDevice& device = renderer_.device();
    if (device.window()) platform_ = ImGui_ImplSDL2_InitForSDLRenderer(device.window());
    drawer_ = std::make_unique<DevGuiRenderer>(device.sdlRenderer());
    World::get().addSystem(this);
}

DevGuiSession::~DevGuiSession() {
    World::get().removeSystem(this);
    ImGui::SetCurrentContext(context_);
    if (frameOpen_) ImGui::EndFrame();
    drawer_.reset();
    if (platform_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    if (currentOwner == &renderer_) currentOwner = nullptr;
}

bool DevGuiSession::openFrame() {
    if (frameOpen_) return true;
    RenderDevice& device = renderer_.device();
    if (!device.isOpen()) return false;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    if (!drawer_->prepare()) return false;
    if (platform_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        // Offscreen: no window to ask, so the surface and the game clock stand in.
        io.DisplaySize = ImVec2(float(device.width()), float(device.height()));
        io.DeltaTime = Time::deltaTime() > 0 ? float(Time::deltaTime()) : 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    frameOpen_ = true;
    hasDrawData_ = false;
    return true;
}

bool DevGuiSession::wantsPointer() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().WantCaptureMouse;
}

bool DevGuiSession::wantsKeyboard() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().WantCaptureKeyboard;
}

void DevGuiSession::beginFrame() {
    // Last frame's panels are not this frame's: a frame that opens none draws nothing.
    hasDrawData_ = false;
    if (DevGui::hasPanels()) openFrame();
}

void DevGuiSession::afterUpdate() {
    if (DevGui::hasPanels() && openFrame()) DevGui::runPanels();
}

void DevGuiSession::close() {
    if (!frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    frameOpen_ = false;
    hasDrawData_ = true;
}

void DevGuiSession::draw() {
    close();
    if (!hasDrawData_) return;
    ImGui::SetCurrentContext(context_);
    // Between frames (a screenshot taken from a test) the last frame's panels are drawn again.
    if (ImDrawData* data = ImGui::GetDrawData(); data && data->Valid) drawer_->draw(*data);
}

void DevGuiSession::endFrame() {
    // Frames that were not drawn (headless, drawing off) still close, so the next one opens.
    close();
}

void DevGuiSession::processEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    if (platform_) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        return;
    }
    // Offscreen there is no window for the backend to ask; the pointer comes from the events.
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION: io.MousePos = ImVec2(float(event.motion.x), float(event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            io.MousePos = ImVec2(float(event.button.x), float(event.button.y));
            if (event.button.button >= 1 && event.button.button <= 3) {
                // SDL numbers left, middle, right; ImGui left, right, middle.
                static const int slot[] = {0, 0, 2, 1};
                io.MouseDown[slot[event.button.button]] = event.type == SDL_MOUSEBUTTONDOWN;
            }
            break;
        default: break;
    }
}

}  // namespace engine
