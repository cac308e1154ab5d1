ombrix_add_benchmark(storage_cache storage_cache.cpp LIBS storage Qt6::Widgets)
