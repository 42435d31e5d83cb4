# Lays out share/sooth in the build tree with links to the source folders, so that the
# program finds its data the same way there as after installation.
set(SOOTH_DATA_DIR ${CMAKE_BINARY_DIR}/share/sooth)
file(MAKE_DIRECTORY ${SOOTH_DATA_DIR}/catalogues)
foreach(pair "scenes;assets/scenes" "shaders;assets/shaders" "pictures;assets/pictures" "sounds;assets/sounds" "interface;assets/interface"
             "config;config" "catalogues/ball;app/ball/data" "catalogues/story;app/story/data")
  list(GET pair 0 dest)
  list(GET pair 1 src)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${src} ${SOOTH_DATA_DIR}/${dest} SYMBOLIC)
endforeach()
