#include "Platform/Core/Console.h"

#include "Platform/Core/Math.h"
#include "Platform/Core/Strings.h"

namespace {

StringMap<ConsoleEntry*>& Entries()
{
    static StringMap<ConsoleEntry*> Registered;
    return Registered;
}

ConsoleEntry* FindEntry(const QString& Name)
{
    ConsoleEntry** Entry = FindValue(Entries(), Name);
    return Entry ? *Entry : nullptr;
}

} // namespace

ConsoleEntry::ConsoleEntry(QString InName, QString InHelp) : Name(std::move(InName)), Help(std::move(InHelp))
{
    Entries()[Name] = this;
}

ConsoleEntry::~ConsoleEntry()
{
    if (FindEntry(Name) == this)
        Entries().unordered_erase(Name);
}

ConsoleVariable::ConsoleVariable(QString InName, double Default, QString InHelp)
    : ConsoleEntry(std::move(InName), std::move(InHelp)), Value(Default)
{
}

int ConsoleVariable::GetInt() const
{
    return Math::TruncateToInt(Value);
}

void ConsoleVariable::Set(double NewValue)
{
    if (Value.exchange(NewValue) != NewValue)
        OnChange.Broadcast();
}

bool ConsoleVariable::Run(const QStringList& Arguments)
{
    const std::optional<double> Number = Strings::ParseNumber(Arguments.value(0));
    if (Number)
        Set(*Number);
    return Number.has_value();
}

ConsoleCommand::ConsoleCommand(QString InName, QString InHelp, Action InAction)
    : ConsoleEntry(std::move(InName), std::move(InHelp)), Perform(std::move(InAction))
{
}

bool ConsoleCommand::Run(const QStringList& Arguments)
{
    Perform(Arguments);
    return true;
}

bool Console::Execute(const QString& Line)
{
    const QStringList Words = Line.simplified().split(u' ');
    ConsoleEntry* Entry = FindEntry(Words.first());
    return Entry && Entry->Run(Words.mid(1));
}

ConsoleVariable* Console::FindVariable(const QString& Name)
{
    return dynamic_cast<ConsoleVariable*>(FindEntry(Name));
}

const ConsoleEntry* Console::Find(const QString& Name)
{
    return FindEntry(Name);
}
