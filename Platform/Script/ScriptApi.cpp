#include "Platform/Script/ScriptApi.h"

ScriptClass& ScriptApi::Add(std::type_index Type, std::type_index Base)
{
    const auto Listed = std::ranges::find(Classes, Base, &ScriptClass::Type);
    if (Listed == Classes.end() && Base != typeid(void))
        qWarning().noquote() << "The script class" << ScriptNameOf(Type) << "is listed before its base";
    return Classes.emplace_back(ScriptClass{ScriptNameOf(Type), Type, Listed == Classes.end() ? nullptr : &*Listed});
}
