BV_REGENERATE_GOLDEN=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=1 build/test/tests/test_engine_graphics --gtest_filter='TextFrameGoldenTest.*'
