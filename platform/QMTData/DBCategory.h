#pragma once
// A node of a database's category tree: the categories are the parts of the entries' paths
// ("Steel\AISC\W Shapes"), each holding its sub-categories and its own entries in file order.
#include <QString>
#include <memory>
#include <vector>

template <class T>
class TDBCategory
{
public:
    TDBCategory(const QString& name = {}, const TDBCategory* parent = nullptr) : mName(name), mParent(parent)
    {
        if (parent && !parent->mPath.isEmpty())
            mPath = parent->mPath + QLatin1Char('\\') + name;
        else
            mPath = name;
    }

    const QString& name() const { return mName; }
    // The full path, parts joined by backslashes; empty for the root.
    const QString& path() const { return mPath; }
    const TDBCategory* parent() const { return mParent; }

    int categories() const { return int(mChildren.size()); }
    const TDBCategory* category(int index) const
    {
        return index >= 0 && index < categories() ? mChildren[index].get() : nullptr;
    }
    const std::vector<const T*>& entries() const { return mEntries; }

    // The sub-category of that path below this one (parts separated by backslashes, compared
    // without regard to case), or null.
    const TDBCategory* find(const QString& relativePath) const
    {
        const TDBCategory* node = this;
        for (const QString& part : relativePath.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
            const TDBCategory* next = nullptr;
            for (const auto& c : node->mChildren)
                if (c->mName.compare(part, Qt::CaseInsensitive) == 0)
                    next = c.get();
            if (!next)
                return nullptr;
            node = next;
        }
        return node;
    }

    // The category of the path, made when missing.
    TDBCategory& make(const QString& relativePath)
    {
        TDBCategory* node = this;
        for (const QString& part : relativePath.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
            TDBCategory* next = nullptr;
            for (auto& c : node->mChildren)
                if (c->mName.compare(part, Qt::CaseInsensitive) == 0)
                    next = c.get();
            if (!next) {
                node->mChildren.push_back(std::make_unique<TDBCategory>(part, node));
                next = node->mChildren.back().get();
            }
            node = next;
        }
        return *node;
    }

    void addEntry(const T* entry) { mEntries.push_back(entry); }

    void clear()
    {
        mChildren.clear();
        mEntries.clear();
    }

private:
    QString mName;
    QString mPath;
    const TDBCategory* mParent = nullptr;
    std::vector<std::unique_ptr<TDBCategory>> mChildren;
    std::vector<const T*> mEntries;
};
