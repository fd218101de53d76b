#pragma once

#include <any>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/foundation/EventName.h"

namespace game {

// Who registered a listener and with which of its handlers. Removal matches
// on both, so it removes every registration of that owner and method.
struct ListenerKey {
    const void* owner = nullptr;
    std::string method;

    ListenerKey() = default;
    // A handler named by text, for lambdas ("OnLevelUp").
    ListenerKey(const void* owner_, std::string method_) : owner(owner_), method(std::move(method_)) {}

    // A handler given as a member function pointer.
    template <class M>
    static ListenerKey Of(const void* owner, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        // The pointer's type and bits identify the method; '\x01' keeps these
        // keys apart from text keys.
        std::string bits = "\x01";
        bits += typeid(M).name();
        bits.push_back('\0');
        char raw[sizeof(M)];
        std::memcpy(raw, &method, sizeof(M));
        bits.append(raw, sizeof(M));
        return ListenerKey(owner, std::move(bits));
    }

    bool operator==(const ListenerKey& other) const = default;
};

// A listener without argument.
struct EventListener {
    ListenerKey key;
    std::function<void()> action;

    EventListener() = default;
    explicit EventListener(ListenerKey k, std::function<void()> a = {}) : key(std::move(k)), action(std::move(a)) {}
    EventListener(const void* owner, std::string method, std::function<void()> a)
        : key(owner, std::move(method)), action(std::move(a)) {}
};

// A listener with one argument of any type.
struct EventArgListener {
    ListenerKey key;
    std::function<void(const std::any&)> action;

    EventArgListener() = default;
    explicit EventArgListener(ListenerKey k, std::function<void(const std::any&)> a = {})
        : key(std::move(k)), action(std::move(a)) {}
    EventArgListener(const void* owner, std::string method, std::function<void(const std::any&)> a)
        : key(owner, std::move(method)), action(std::move(a)) {}
};

// The game's publish-and-subscribe bus, keyed by event name text, with two
// separate listener spaces (without and with one argument) and a queue of
// actions run at the next frame's drain.
//
// The operations are static and work on the live bus. Which bus is live is
// decided outside: a bus bound with SetCurrent, else the one the resolver
// finds (the game binds it to the engine World, so each World has its own
// bus), else a process-wide bus made on first use (so code without a World,
// such as a unit test of one record, still works).
//
// Dispatch is safe against listeners that change the bus: a listener added
// while an event is being raised runs from the next raise on; a listener
// removed while it is being raised is not called after its removal.
class EventManager {
public:
    using Action = std::function<void()>;
    using ArgAction = std::function<void(const std::any&)>;
    // Finds (create == false) or finds-or-makes (create == true) the live bus.
    using Resolver = std::function<EventManager*(bool create)>;

    EventManager() = default;
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The live bus, or nullptr when none exists (before start, at shutdown).
    static EventManager* Current();
    // The live bus, made if there is none.
    static EventManager& Instance();
    // Binds a bus explicitly (nullptr unbinds); it wins over the resolver.
    static void SetCurrent(EventManager* bus);
    static void SetResolver(Resolver resolver);

    // Binds a bus for a scope and restores the previous binding after.
    class Binding {
    public:
        explicit Binding(EventManager& bus);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        EventManager* previous_;
    };

    // --- listeners without argument ---
    static void AddListener(std::string_view name, EventListener listener);
    // Does nothing when no bus is live (a removal at shutdown).
    static void RemoveListener(std::string_view name, const EventListener& listener);
    // Calls every listener of name in order; nothing when no bus is live.
    static void TriggerEvent(std::string_view name);

    // --- listeners with one argument ---
    static void AddListener(std::string_view eventName, EventArgListener listener);
    static void RemoveListener(std::string_view eventName, const EventArgListener& listener);
    static void TriggerEvent(std::string_view eventName, const std::any& param);

    // --- member-function forms: owner + method is the registration's identity ---
    // A method without parameters joins the plain space, one with a parameter
    // the argument space (the raised argument must hold that parameter's type,
    // or be a std::any to receive it as is).
    template <class O, class C, class... A>
    static void AddListener(std::string_view name, O* owner, void (C::*method)(A...)) {
        AddMember(name, owner, method);
    }
    template <class O, class C, class... A>
    static void RemoveListener(std::string_view name, O* owner, void (C::*method)(A...)) {
        RemoveMember(name, owner, method);
    }

    // --- the same keyed by an EventName, whose key is its name text ---
    static void AddListener(EventName name, EventListener listener) { AddListener(EnumName(name), std::move(listener)); }
    static void AddListener(EventName name, EventArgListener listener) { AddListener(EnumName(name), std::move(listener)); }
    static void RemoveListener(EventName name, const EventListener& l) { RemoveListener(EnumName(name), l); }
    static void RemoveListener(EventName name, const EventArgListener& l) { RemoveListener(EnumName(name), l); }
    static void TriggerEvent(EventName name) { TriggerEvent(EnumName(name)); }
    static void TriggerEvent(EventName name, const std::any& param) { TriggerEvent(EnumName(name), param); }
    template <class O, class C, class... A>
    static void AddListener(EventName name, O* owner, void (C::*method)(A...)) {
        AddMember(EnumName(name), owner, method);
    }
    template <class O, class C, class... A>
    static void RemoveListener(EventName name, O* owner, void (C::*method)(A...)) {
        RemoveMember(EnumName(name), owner, method);
    }

    // --- next-frame queue ---
    static void AddEventNextFrame(Action listener);
    // Runs the queued actions oldest first until the queue is empty; actions
    // queued meanwhile run in the same drain. Called once per frame.
    void DrainNextFrameQueue();

    // Inspection, for tests and the debug console.
    std::size_t ListenerCount(std::string_view name) const;
    std::size_t ArgListenerCount(std::string_view eventName) const;
    std::size_t QueuedCount() const { return eventStack.size(); }

private:
    template <class Fn>
    struct Event {
        struct Entry {
            ListenerKey key;
            Fn action;
            bool alive = true;
        };
        // Entries live on the heap so one being called stays put when a
        // listener appends to the list.
        std::vector<std::unique_ptr<Entry>> entries;
        int dispatching = 0;
        bool hasRemoved = false;

        template <class... Args>
        void Invoke(const Args&... args);
        void Add(ListenerKey key, Fn action);
        void Remove(const ListenerKey& key);
        std::size_t LiveCount() const;
    };

    template <class... A>
    struct FirstArg {
        using type = void;
    };
    template <class A>
    struct FirstArg<A> {
        using type = A;
    };

    template <class Fn>
    using EventMap = std::map<std::string, Event<Fn>, std::less<>>;

    template <class O, class C, class... A>
    static void AddMember(std::string_view name, O* owner, void (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, O>, "the method must belong to the owner's class");
        static_assert(sizeof...(A) <= 1, "bus listeners take no argument or one");
        ListenerKey key = ListenerKey::Of(owner, method);
        if constexpr (sizeof...(A) == 0) {
            AddListener(name, EventListener(std::move(key), [owner, method] { (owner->*method)(); }));
        } else {
            AddListener(name, EventArgListener(std::move(key), [owner, method](const std::any& param) {
                            using P = std::remove_cvref_t<typename FirstArg<A...>::type>;
                            if constexpr (std::is_same_v<P, std::any>) {
                                (owner->*method)(param);
                            } else {
                                (owner->*method)(std::any_cast<const P&>(param));
                            }
                        }));
        }
    }
    template <class O, class C, class... A>
    static void RemoveMember(std::string_view name, O* owner, void (C::*method)(A...)) {
        ListenerKey key = ListenerKey::Of(owner, method);
        if constexpr (sizeof...(A) == 0) {
            RemoveListener(name, EventListener(std::move(key)));
        } else {
            RemoveListener(name, EventArgListener(std::move(key)));
        }
    }

    EventMap<Action> eventDic;
    EventMap<ArgAction> eventDictionary;
    std::deque<Action> eventStack;
};

}  // namespace game
