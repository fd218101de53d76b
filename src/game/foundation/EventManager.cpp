#include "game/foundation/EventManager.h"

#include <algorithm>

namespace game {

namespace {

EventManager* g_current = nullptr;
EventManager::Resolver g_resolver;
EventManager* g_fallback = nullptr;

EventManager& Fallback() {
    static EventManager bus;
    g_fallback = &bus;
    return bus;
}

// Keeps the dispatch depth right even when a listener throws.
struct DispatchScope {
    int& depth;
    explicit DispatchScope(int& d) : depth(d) { ++depth; }
    ~DispatchScope() { --depth; }
};

}  // namespace

template <class Fn>
template <class... Args>
void EventManager::Event<Fn>::Invoke(const Args&... args) {
    {
        DispatchScope scope(dispatching);
        // Listeners appended during this raise sit past `count` and wait for
        // the next one; removed ones are flagged and skipped.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = entries[i].get();
            if (entry->alive && entry->action) entry->action(args...);
        }
    }
    if (dispatching == 0 && hasRemoved) {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
        hasRemoved = false;
    }
}

template <class Fn>
void EventManager::Event<Fn>::Add(ListenerKey key, Fn action) {
    entries.push_back(std::make_unique<Entry>(Entry{std::move(key), std::move(action), true}));
}

template <class Fn>
void EventManager::Event<Fn>::Remove(const ListenerKey& key) {
    if (dispatching > 0) {
        // The list is being walked: flag now, drop when the raise ends.
        for (auto& entry : entries) {
            if (entry->alive && entry->key == key) {
                entry->alive = false;
                hasRemoved = true;
            }
        }
        return;
    }
    std::erase_if(entries, [&](const std::unique_ptr<Entry>& e) { return e->key == key; });
}

template <class Fn>
std::size_t EventManager::Event<Fn>::LiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const std::unique_ptr<Entry>& e) { return e->alive; }));
}

EventManager::~EventManager() {
    if (g_current == this) g_current = nullptr;
    if (g_fallback == this) g_fallback = nullptr;
}

EventManager* EventManager::Current() {
    if (g_current) return g_current;
    if (g_resolver) {
        if (EventManager* bus = g_resolver(false)) return bus;
    }
    return g_fallback;
}

EventManager& EventManager::Instance() {
    if (g_current) return *g_current;
    if (g_resolver) {
        if (EventManager* bus = g_resolver(true)) return *bus;
    }
    return Fallback();
}

void EventManager::SetCurrent(EventManager* bus) { g_current = bus; }

void EventManager::SetResolver(Resolver resolver) { g_resolver = std::move(resolver); }

EventManager::Binding::Binding(EventManager& bus) : previous_(g_current) { g_current = &bus; }

EventManager::Binding::~Binding() { g_current = previous_; }

void EventManager::AddListener(std::string_view name, EventListener listener) {
    EventManager& bus = Instance();
    auto it = bus.eventDic.find(name);
    if (it == bus.eventDic.end()) it = bus.eventDic.emplace(std::string(name), Event<Action>{}).first;
    it->second.Add(std::move(listener.key), std::move(listener.action));
}

void EventManager::RemoveListener(std::string_view name, const EventListener& listener) {
    EventManager* bus = Current();
    if (!bus) return;
    auto it = bus->eventDic.find(name);
    if (it != bus->eventDic.end()) it->second.Remove(listener.key);
}

void EventManager::TriggerEvent(std::string_view name) {
    EventManager* bus = Current();
    if (!bus) return;
    auto it = bus->eventDic.find(name);
    if (it != bus->eventDic.end()) it->second.Invoke();
}

void EventManager::AddListener(std::string_view eventName, EventArgListener listener) {
    EventManager& bus = Instance();
    auto it = bus.eventDictionary.find(eventName);
    if (it == bus.eventDictionary.end()) {
        it = bus.eventDictionary.emplace(std::string(eventName), Event<ArgAction>{}).first;
    }
    it->second.Add(std::move(listener.key), std::move(listener.action));
}

void EventManager::RemoveListener(std::string_view eventName, const EventArgListener& listener) {
    EventManager* bus = Current();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it != bus->eventDictionary.end()) it->second.Remove(listener.key);
}

void EventManager::TriggerEvent(std::string_view eventName, const std::any& param) {
    // A bus made here would have no listeners, so an absent bus is left absent.
    EventManager* bus = Current();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it != bus->eventDictionary.end()) it->second.Invoke(param);
}

void EventManager::AddEventNextFrame(Action listener) {
    Instance().eventStack.push_back(std::move(listener));
}

void EventManager::DrainNextFrameQueue() {
    while (!eventStack.empty()) {
        // Taken off before it runs: an action that throws is not retried
        // every frame, and one that queues more cannot disturb it.
        Action action = std::move(eventStack.front());
        eventStack.pop_front();
        if (action) action();
    }
}

std::size_t EventManager::ListenerCount(std::string_view name) const {
    auto it = eventDic.find(name);
    return it == eventDic.end() ? 0 : it->second.LiveCount();
}

std::size_t EventManager::ArgListenerCount(std::string_view eventName) const {
    auto it = eventDictionary.find(eventName);
    return it == eventDictionary.end() ? 0 : it->second.LiveCount();
}

}  // namespace game
