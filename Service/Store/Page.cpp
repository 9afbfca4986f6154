#include "Service/Store/Page.h"

FPage FPage::FromTotalAndIds(const Json& Numbers, const std::function<Json(qint64 Id)>& Describe)
{
    FPage Page;
    if (!Numbers.empty())
        Page.Total = Numbers.front().front();
    for (std::size_t Index = 1; Index < Numbers.size(); ++Index)
        Page.Rows.push_back(Describe(Numbers[Index].front()));
    return Page;
}
