#include "Platform/World/GameViewportClient.h"

#include "Platform/Core/Console.h"

void UGameViewportClient::ConsoleCommand(const QString& Command)
{
    Console::Execute(Command);
}
