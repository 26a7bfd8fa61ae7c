#pragma once
// The window's list of owned components in creation order. Every walk over controls (the
// password text, the page checksums, the state text) goes through this list, so its order is
// part of the password and of the state text. A page built when first shown puts its controls
// where they stand in that order, right after the page.

#include <QObject>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

namespace velmoran {

enum class ComponentKind {
    Notebook, Page, Label, Edit, Memo, Button, Checkbox, RadioButton, RadioGroup, GroupBox,
    SpinEdit, Calendar, ScrollBox, Image, FileNameEdit, StatusBar, FileDialog, Cipher
};

struct Component {
    QString name;
    ComponentKind kind;
    QObject* object;
    QWidget* parent = nullptr; // the control's parent page or group, none for non-visual ones
    int tag = 0;
    int tab = -1;              // tab position within the parent, -1 where it has none
};

class ComponentList {
public:
    void Add(Component component)
    {
        if (!insert_at_) {
            components_.push_back(std::move(component));
            return;
        }
        components_.insert(components_.begin() + static_cast<std::ptrdiff_t>(*insert_at_), std::move(component));
        ++*insert_at_;
    }

    // While one lives, components are added right after `object`, in the order they come.
    class Insertion {
    public:
        Insertion(ComponentList& list, const QObject* object) : list_(list), saved_(list.insert_at_)
        {
            std::size_t at = 0;
            while (at < list.components_.size() && list.components_[at].object != object)
                ++at;
            list.insert_at_ = at + 1;
        }
        ~Insertion() { list_.insert_at_ = saved_; }
        Insertion(const Insertion&) = delete;
        Insertion& operator=(const Insertion&) = delete;

    private:
        ComponentList& list_;
        std::optional<std::size_t> saved_;
    };

    const Component* Find(const QString& name) const
    {
        for (const Component& c : components_)
            if (c.name == name)
                return &c;
        return nullptr;
    }

    template <class T>
    T* Get(const QString& name) const
    {
        const Component* c = Find(name);
        return c ? qobject_cast<T*>(c->object) : nullptr;
    }

    auto begin() const { return components_.begin(); }
    auto end() const { return components_.end(); }
    std::size_t size() const { return components_.size(); }

private:
    std::vector<Component> components_;
    std::optional<std::size_t> insert_at_; // none: at the end
};

} // namespace velmoran
