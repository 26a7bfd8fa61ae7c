#pragma once
// The window's list of owned components in creation order. Every walk over controls (the
// password text, the page checksums, the state text) goes through this list, so its order is
// part of the password and of the state text.

#include <QObject>
#include <QString>
#include <QWidget>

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
    void Add(Component component) { components_.push_back(std::move(component)); }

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
};

} // namespace velmoran
