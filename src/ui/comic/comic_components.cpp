/*
 * Registers the comic's four component classes: its manager, the watcher that ends it, the panel
 * sequence and the per-drawing motion.
 */
#include "ui/comic/comic_components.h"

#include "engine/assets/prefab.h"
#include "ui/comic/comic_motion.h"
#include "ui/comic/comic_storyboard.h"
#include "ui/comic/comics_manager.h"
#include "ui/comic/end_comics.h"

void RegisterComicComponents() {
    engine::RegisterComponent<ComicsManager>();
    engine::RegisterComponent<EndComics>();
    engine::RegisterComponent<ComicStoryboard>();
    engine::RegisterComponent<ComicMotion>();
}
