#pragma once

#include "Platform/Core/Delegate.h"

#include <QStringList>

#include <atomic>

// Something that can be named in a console line. It is registered for as long as it lives; names ignore case.
class ConsoleEntry {
public:
    ConsoleEntry(QString InName, QString InHelp);
    ConsoleEntry(const ConsoleEntry&) = delete;
    virtual ~ConsoleEntry();

    virtual bool Run(const QStringList& Arguments) = 0;

    const QString Name;
    const QString Help;
};

// A number that tunes the application while it runs. Set on the game thread, read on any.
class ConsoleVariable : public ConsoleEntry {
public:
    ConsoleVariable(QString InName, double Default, QString InHelp);

    double GetNumber() const { return Value; }
    int GetInt() const;
    bool GetBool() const { return Value != 0; }
    void Set(double NewValue);

    bool Run(const QStringList& Arguments) override;

    MulticastDelegate<> OnChange;

private:
    std::atomic<double> Value;
};

class ConsoleCommand : public ConsoleEntry {
public:
    using Action = std::function<void(const QStringList& Arguments)>;

    ConsoleCommand(QString InName, QString InHelp, Action InAction);

    bool Run(const QStringList& Arguments) override;

private:
    Action Perform;
};

namespace Console {

// Runs "command arguments..." or "variable value". False for an unknown name or a value that is no number.
bool Execute(const QString& Line);

ConsoleVariable* FindVariable(const QString& Name);
// A command or a variable; null for an unknown name.
const ConsoleEntry* Find(const QString& Name);

} // namespace Console
