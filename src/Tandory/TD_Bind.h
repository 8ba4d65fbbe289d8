#pragma once
// Binding a widget field to the prefab object of the same name, naming it once.
//
// Every widget object is named exactly as the field that refers to it, so the
// field's own identifier is the name: TD_BIND(b, btn_Spin) is
// b.Bind("btn_Spin", btn_Spin), and a field can never be bound to an object of
// another spelling by a typo in a repeated string. A field that a panel derives
// from a widget of another name (the image of a button) keeps the two-name
// Bindings::Bind.

#include "engine/assets/Bindings.h"

#define TD_BIND(bindings, field) (bindings).Bind(#field, field)
#define TD_BIND_OPTIONAL(bindings, field) (bindings).BindOptional(#field, field)
// The elements field_0 .. field_{count-1}.
#define TD_BIND_LIST(bindings, field, count) (bindings).BindList(#field, field, count)
