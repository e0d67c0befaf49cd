#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

// How a button shows that it is held down.
enum class PressFeedback {
    // It shrinks while pressed and comes back when released.
    Shrink,
    // It is tinted as well as shrunk while pressed.
    ShrinkAndTint,
    // It keeps its look (a prop, or a picture with a press animation of its own).
    None
};

// Something a tap action of type `Action` can run: a member function of the screen, a lambda, ... (not
// another action).
template <class Click, class Action>
concept TapCallback = !std::same_as<std::remove_cvref_t<Click>, Action> &&
                      std::constructible_from<typename Action::Callback, Click>;

// What a tap on one of a screen's buttons does: the screen's own operation, called with the screen (and
// whatever else the screen passes along, the pressed button for some), and how the press looks and
// sounds. Every flag's default is a plain button's; each screen honours the flags it has a use for and
// says which at its table.
template <class Screen, class... Args> struct TapAction {
    using Callback = std::function<void(Screen&, Args...)>;

    TapAction() = default;
    // An action that only runs `click` (a member function, a lambda, ...), every flag at its default.
    template <TapCallback<TapAction> Click> TapAction(Click&& click) : onClick(std::forward<Click>(click)) {}

    // What the tap does; empty for a button that does nothing.
    Callback onClick;
    // The button tap sound plays first.
    bool tapSound = true;
    // The tap goes through while a hint (the end screen's first-drop hint) holds every other button back.
    bool passesFirstDropHint = false;
    // The game runs slowed while the button is held.
    bool slowsWhileHeld = false;
    // How the button looks while pressed.
    PressFeedback pressFeedback = PressFeedback::Shrink;
};

// A screen's buttons' tap actions by button object name. The screen's builder fills it as it makes the
// buttons; a copy of the screen keeps it. A name without an action reads as a plain button that does
// nothing.
template <class Screen, class... Args> class TapActionTable {
public:
    using Action = TapAction<Screen, Args...>;

    // Sets what a tap on a button object named `buttonName` does, replacing an earlier action.
    void Set(const std::string& buttonName, Action action) { actions[buttonName] = std::move(action); }
    // The action set for a button object's name, or none.
    const Action* Find(const std::string& buttonName) const
    {
        auto found = actions.find(buttonName);
        return found != actions.end() ? &found->second : nullptr;
    }
    // True when a tap on the button object named `buttonName` does something.
    bool Has(const std::string& buttonName) const
    {
        const Action* action = Find(buttonName);
        return action != nullptr && action->onClick;
    }
    // Runs the action of `buttonName` on `screen`; false when the name has none.
    bool Run(const std::string& buttonName, Screen& screen, Args... args) const
    {
        const Action* action = Find(buttonName);
        if (action == nullptr || !action->onClick) {
            return false;
        }
        action->onClick(screen, std::forward<Args>(args)...);
        return true;
    }

    // The flags of `buttonName`, a plain button's for a name without an action.
    bool PlaysTapSound(const std::string& buttonName) const
    {
        const Action* action = Find(buttonName);
        return action == nullptr || action->tapSound;
    }
    bool PassesFirstDropHint(const std::string& buttonName) const
    {
        const Action* action = Find(buttonName);
        return action != nullptr && action->passesFirstDropHint;
    }
    bool SlowsWhileHeld(const std::string& buttonName) const
    {
        const Action* action = Find(buttonName);
        return action != nullptr && action->slowsWhileHeld;
    }
    PressFeedback FeedbackOf(const std::string& buttonName) const
    {
        const Action* action = Find(buttonName);
        return action != nullptr ? action->pressFeedback : PressFeedback::Shrink;
    }

private:
    std::unordered_map<std::string, Action> actions;
};
