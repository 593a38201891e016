#pragma once
// Marks a singleton type whose instance comes from a template: when no instance is in the scene,
// Singleton<T> instantiates the template at Name (the type's name when Name is empty).
//
//   template <> struct TemplateAttribute<GiftsManager> : TemplateAttributeSet { static constexpr const char* Name =
//   "Prefabs/Gifts"; };
//
// No game type carries it today; the lookup step stays for new singletons.

template <class T>
struct TemplateAttribute {
    static constexpr bool present = false;
    static constexpr const char* Name = "";
};

/// Base for specialisations of TemplateAttribute.
struct TemplateAttributeSet {
    static constexpr bool present = true;
    static constexpr const char* Name = "";
};
