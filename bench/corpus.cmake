# Corpus generator shared by the tests and the benchmarks.
add_library(halvedon_corpus STATIC ${CMAKE_CURRENT_LIST_DIR}/corpus.cpp)
target_link_libraries(halvedon_corpus PUBLIC Qt6::Core)
target_include_directories(halvedon_corpus PUBLIC ${CMAKE_CURRENT_LIST_DIR})
