/*
 * Describes the achievement record to the object store and implements the calls that need the
 * category's full type.
 */
#include "model/Achievement.h"

#include "model/AchievementCategory.h"
#include "platform/store/ObjectContext.h"

EntityDescription &Achievement::entityDescription()
{
    // Built once, on the first call, and then shared by reference with later callers; the language
    // guards the initialisation against concurrent first calls.
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Achievement";
        d.create = []() -> Record * { return new Achievement; };
        d.attributes = {
            makeAttribute<Achievement, &Achievement::m_id>("id"),
            makeAttribute<Achievement, &Achievement::m_title>("title"),
            makeAttribute<Achievement, &Achievement::m_desc>("desc"),
            makeAttribute<Achievement, &Achievement::m_date>("date"),
            makeAttribute<Achievement, &Achievement::m_emoji>("emoji", true),
            makeAttribute<Achievement, &Achievement::m_createdAt>("createdAt"),
        };
        // The compiler checks the member pointer but not the strings, which have to match the
        // entity name and the "achievements" relationship in AchievementCategory.
        d.relationships = {
            makeToOne<Achievement, &Achievement::m_category>("category", "AchievementCategory", "achievements"),
        };
        return d;
    }();
    return e;
}

Achievement *Achievement::create(ObjectContext &context)
{
    return context.insert<Achievement>();
}

AchievementCategory *Achievement::category() const
{
    return static_cast<AchievementCategory *>(m_category);
}

void Achievement::setCategory(AchievementCategory *value)
{
    // 0 is the position of "category" in the relationships list above.
    writeRelationship(0, value);
}
