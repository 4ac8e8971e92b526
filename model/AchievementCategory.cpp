/*
 * Describes the category record to the object store, as the to-many end of the link whose to-one
 * end Achievement holds.
 */
#include "model/AchievementCategory.h"

#include "model/Achievement.h"
#include "platform/store/ObjectContext.h"

EntityDescription &AchievementCategory::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "AchievementCategory";
        d.create = []() -> Record * { return new AchievementCategory; };
        d.attributes = {
            makeAttribute<AchievementCategory, &AchievementCategory::m_id>("id"),
            makeAttribute<AchievementCategory, &AchievementCategory::m_name>("name", true),
            makeAttribute<AchievementCategory, &AchievementCategory::m_isCustom>("isCustom"),
        };
        // Achievement's own relationship names this entity and "achievements" as its opposite, so
        // a rename here has to be made there too.
        d.relationships = {
            makeToMany<AchievementCategory, &AchievementCategory::m_achievements>("achievements", "Achievement", "category", DeleteRule::Nullify),
        };
        return d;
    }();
    return e;
}

AchievementCategory *AchievementCategory::create(ObjectContext &context)
{
    return context.insert<AchievementCategory>();
}

QList<Achievement *> AchievementCategory::achievements() const
{
    // The members are base Record pointers, hence the cast. The caller gets its own list, so
    // adding to or removing from it leaves the relationship unchanged.
    return castList<Achievement>(m_achievements);
}
